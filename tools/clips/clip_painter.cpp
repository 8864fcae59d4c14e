// Paints one of the game's four movie clips: raw BGRA frames on standard
// output and the sound track as a WAV file, for ffmpeg to encode (see
// tools/gen_clips.sh).
//
//     clip_painter <fleet|takeoff|battleship|airfield> <sound.wav>
//
// Everything is drawn from code with cairo and synthesised from code; the same
// arguments always give the same clip.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The pixel stream carries no header, so whatever reads it has to be told these values. They give
// 75 frames of 320 x 240 x 4 = 307200 bytes each, and 110250 sound samples. Picture and sound
// share one length through kSeconds.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFps = 15;
constexpr double kSeconds = 5.0;
constexpr int kFrames = static_cast<int>(kFps * kSeconds);
constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator, so every run paints the same clip.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double Next() {
        // The state wraps modulo 2^32, as unsigned arithmetic does. The low bits of such a
        // generator repeat soonest, so the next line drops eight of them and scales the remaining
        // 24 to 0 up to, but not including, 1.
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};

// Channels run from 0 to 1, as cairo takes them.
struct Colour {
    double r, g, b;
};

// Linear per channel: t = 0 gives a, t = 1 gives b. t is not clamped, so a value outside that
// range overshoots.
Colour Mix(Colour a, Colour b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void SetColour(cairo_t* cr, Colour c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Eases from 0 to 1 with a flat start and end: 0.25 gives 0.156, 0.5 gives 0.5. The clamp matters
// to the sound envelopes, which pass times before a fade starts or long after it has ended and
// rely on getting exactly 0 or 1.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// --- scenery -----------------------------------------------------------------

void Sky(cairo_t* cr, double horizon, Colour top, Colour bottom) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kWidth, horizon);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours. The same
    // pairing is needed wherever a gradient is made, or each frame would leak one.
    cairo_pattern_destroy(sky);
}

// Fills from the horizon to the bottom edge, then strews crests over it. It should be painted
// after the sky and anything that sinks below the horizon, because it covers them.
void Sea(cairo_t* cr, double horizon, double t, Colour far, Colour near, Colour glint) {
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sea, 0, far.r, far.g, far.b);
    cairo_pattern_add_color_stop_rgb(sea, 1, near.r, near.g, near.b);
    cairo_set_source(cr, sea);
    cairo_rectangle(cr, 0, horizon, kWidth, kHeight - horizon);
    cairo_fill(cr);
    // Wave crests: short strokes, longer and faster towards the viewer.
    Dice dice(7);
    // The round cap stays set for the rest of the frame, so later strokes such as gun barrels and
    // bow waves get it too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 140; ++i) {
        // The dice are seeded afresh on each call, so crest i draws the same depth and starting
        // place in every frame and only t moves it. Adding or removing a draw in this loop would
        // rearrange all the crests after it.
        const double depth = dice.Next();
        // Squaring the depth crowds the crests towards the horizon, as perspective does. With the
        // horizon at 140, depth 0.5 lands at 140 + 2 + 25 = 167, well above the middle of the
        // water.
        const double y = horizon + 2 + depth * depth * (kHeight - horizon);
        const double length = 3 + 22 * depth;
        const double speed = 4 + 18 * depth;
        // Wraps over a span 40 pixels wider than the frame and shifts it back by 20, so a crest
        // starts anywhere from -20 to just under 340 and leaves past the right edge before it
        // comes round again.
        const double x = std::fmod(dice.Range(0, kWidth + 40) + speed * t, kWidth + 40) - 20;
        // The index offsets the phase so the crests don't twinkle in unison; the opacity stays
        // between 0.25 and 0.60.
        const double shimmer = 0.25 + 0.35 * (0.5 + 0.5 * std::sin(t * 3 + i));
        SetColour(cr, glint, shimmer);
        cairo_set_line_width(cr, 0.6 + 1.4 * depth);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + length, y);
        cairo_stroke(cr);
    }
}

void Cloud(cairo_t* cr, double x, double y, double size, Colour colour, double alpha) {
    // Each row is an x offset, a y offset and a radius, all in units of size. The puffs are filled
    // one by one, so with alpha below 1 their overlaps come out denser than the rims.
    const double puffs[][3] = {{0, 0, 1.0}, {0.9, 0.15, 0.75}, {-0.9, 0.2, 0.7}, {0.4, -0.4, 0.7}, {-0.4, -0.3, 0.6}};
    for (const auto& p : puffs) {
        SetColour(cr, colour, alpha);
        cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Fades from alpha at the centre to nothing at the rim, so overlapping puffs blend without
// outlines. It replaces the context's current source, so a caller must set its colour again before
// drawing on.
void Smoke(cairo_t* cr, double x, double y, double radius, double alpha, Colour colour = {0.25, 0.25, 0.27}) {
    cairo_pattern_t* puff = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(puff, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(puff, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, puff);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
}

// A ball of fire that swells and cools over life (0 to 1).
void Fireball(cairo_t* cr, double x, double y, double size, double life) {
    // Callers pass elapsed time over duration and go on calling long after the burst; this test is
    // what ends it.
    if (life < 0 || life > 1) return;
    // The square root makes the ball swell fast and then slow down: from 0.3 of size at birth
    // through 0.75 at a quarter of its life to 1.2 at the end. Its opacity meanwhile falls in a
    // straight line to zero.
    const double radius = size * (0.3 + 0.9 * std::sqrt(life));
    const double heat = 1 - life;
    cairo_pattern_t* fire = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(fire, 0, 1, 1, 0.85, heat);
    cairo_pattern_add_color_stop_rgba(fire, 0.35, 1, 0.75, 0.2, heat);
    cairo_pattern_add_color_stop_rgba(fire, 0.7, 0.85, 0.25, 0.05, heat * 0.8);
    cairo_pattern_add_color_stop_rgba(fire, 1, 0.3, 0.1, 0.05, 0);
    cairo_set_source(cr, fire);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
}

// --- ships and aircraft --------------------------------------------------------

enum class ShipKind { Carrier, Battleship, Cruiser, Destroyer };

// A ship in profile, bow to the left, its waterline at y, length in pixels.
void Ship(cairo_t* cr, ShipKind kind, double x, double y, double length, Colour hull, Colour works) {
    // The unit for every height on the ship, so all kinds scale with length alone. A length of 280
    // gives 25.2 pixels.
    const double h = length * 0.09;  // freeboard
    SetColour(cr, hull);
    cairo_move_to(cr, x, y - h * 1.2);  // the raked bow
    cairo_line_to(cr, x + length * 0.08, y);
    cairo_line_to(cr, x + length * 0.95, y);
    cairo_line_to(cr, x + length, y - h * 0.9);
    cairo_close_path(cr);
    cairo_fill(cr);

    SetColour(cr, works);
    // Places a block by fractions of the length, with its foot at the height of the stern. The
    // deck line rises from there to 1.2 h at the bow, so blocks further forward sink a little into
    // the hull and leave no gap beneath them.
    auto box = [&](double from, double width, double height) {
        cairo_rectangle(cr, x + length * from, y - h * 0.9 - height, length * width, height);
        cairo_fill(cr);
    };
    // The barrel's angle is measured from straight ahead, which is left, and positive values lift
    // the muzzle. An angle just under pi points aft and slightly up, as the cruiser's second
    // turret does with kPi - 0.2.
    auto turret = [&](double at, double angle) {
        const double tx = x + length * at;
        const double ty = y - h * 1.0;
        cairo_rectangle(cr, tx - length * 0.03, ty - length * 0.025, length * 0.06, length * 0.025);
        cairo_fill(cr);
        // Below a length of 125 the scaled barrel would be thinner than a pixel, so it is held at
        // 1 to stay visible on the small ships.
        cairo_set_line_width(cr, std::max(1.0, length * 0.008));
        cairo_move_to(cr, tx - length * 0.02, ty - length * 0.015);
        cairo_line_to(cr, tx - length * 0.02 - std::cos(angle) * length * 0.07,
                      ty - length * 0.015 - std::sin(angle) * length * 0.07);
        SetColour(cr, works);
        cairo_stroke(cr);
    };
    switch (kind) {
        case ShipKind::Carrier:
            cairo_rectangle(cr, x + length * 0.02, y - h * 1.55, length * 0.97, h * 0.35);  // flight deck
            cairo_fill(cr);
            // Heights count from the hull's deck line, not from the flight deck. The island's top
            // is at 0.9 h + 1.6 h = 2.5 h, which leaves 0.95 h showing above the flight deck's top
            // at 1.55 h.
            box(0.55, 0.09, h * 1.6);  // island
            box(0.60, 0.03, h * 2.4);  // mast
            break;
        case ShipKind::Battleship:
            turret(0.2, 0.25);
            turret(0.3, 0.25);
            box(0.36, 0.16, h * 1.1);
            // This block and the next two share one foot and get wider as they get lower (3.0 h,
            // 2.85 h, 2.1 h), which makes the stepped outline of the tower.
            box(0.41, 0.035, h * 3.0);  // the tower mast, with its platforms
            box(0.395, 0.065, h * 0.25 + h * 2.6);
            box(0.38, 0.09, h * 0.2 + h * 1.9);
            box(0.50, 0.06, h * 1.8);  // funnel, raked
            box(0.58, 0.02, h * 2.4);  // main mast
            turret(0.75, -3.0 + kPi);
            break;
        case ShipKind::Cruiser:
            turret(0.22, 0.2);
            box(0.35, 0.2, h * 1.0);
            box(0.4, 0.05, h * 2.4);
            box(0.5, 0.05, h * 1.6);
            turret(0.75, kPi - 0.2);
            break;
        case ShipKind::Destroyer:
            box(0.3, 0.15, h * 1.1);
            box(0.5, 0.05, h * 1.6);
            break;
    }
}

// A fighter in profile, nose to the left, climbing by pitch (radians).
void PlaneSide(cairo_t* cr, double x, double y, double size, double pitch, double t, Colour body) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -pitch);
    cairo_scale(cr, size / 40.0, size / 40.0);
    SetColour(cr, body);
    cairo_move_to(cr, -20, -2);  // fuselage
    cairo_curve_to(cr, -10, -6, 10, -4, 18, -2);
    cairo_line_to(cr, 20, -9);  // fin
    cairo_line_to(cr, 22, -9);
    cairo_line_to(cr, 21, 1);
    cairo_curve_to(cr, 8, 3, -10, 3, -20, 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, -8, 0);  // wing
    cairo_line_to(cr, 4, 0);
    cairo_line_to(cr, 0, 4);
    cairo_line_to(cr, -10, 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, {0.8, 0.3, 0.2});  // the roundel on the fuselage
    cairo_arc(cr, 6, -1.5, 1.8, 0, 2 * kPi);
    cairo_fill(cr);
    // The propeller, a blurred disc.
    SetColour(cr, {0.85, 0.85, 0.8}, 0.35 + 0.15 * std::sin(t * 60));
    cairo_save(cr);
    cairo_translate(cr, -21, 0);
    cairo_scale(cr, 0.25, 1);
    cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
    // Cairo transforms path points as they are added, and restore does not discard the path. The
    // squashed circle, 3.5 wide and 14 high, therefore survives until the fill.
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// An aircraft seen from above, flying along heading (radians).
void PlaneTop(cairo_t* cr, double x, double y, double size, double heading, Colour body, double alpha = 1.0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, heading);
    cairo_scale(cr, size / 20.0, size / 20.0);
    SetColour(cr, body, alpha);
    cairo_move_to(cr, 10, 0);  // fuselage, nose forward
    cairo_curve_to(cr, 9, -2, 2, -2.2, -9, -0.8);
    cairo_line_to(cr, -9, 0.8);
    cairo_curve_to(cr, 2, 2.2, 9, 2, 10, 0);
    cairo_fill(cr);
    cairo_move_to(cr, 5, -1);  // wings, tapering to the tips
    cairo_line_to(cr, 2.5, -10);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, -1, -1);
    cairo_line_to(cr, -1, 1);
    cairo_line_to(cr, 0, 10);
    cairo_line_to(cr, 2.5, 10);
    cairo_line_to(cr, 5, 1);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, -6, -0.5);  // tailplane
    cairo_line_to(cr, -8, -4);
    cairo_line_to(cr, -9.5, -4);
    cairo_line_to(cr, -9, 0);
    cairo_line_to(cr, -9.5, 4);
    cairo_line_to(cr, -8, 4);
    cairo_line_to(cr, -6, 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// --- the four clips -------------------------------------------------------------

// The fleet sails at dawn: a column of ships crossing the sea as the sun rises.
void PaintFleet(cairo_t* cr, double t) {
    const double horizon = 140;
    Sky(cr, horizon, {0.10, 0.14, 0.32}, {0.98, 0.62, 0.32});
    // The centre starts 10 pixels below the horizon and climbs 6 pixels a second. The sea is
    // painted afterwards and hides whatever part still lies below the horizon.
    const double sunY = horizon + 10 - 6 * t;
    cairo_pattern_t* glow = cairo_pattern_create_radial(250, sunY, 4, 250, sunY, 90);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.3, 0);
    cairo_set_source(cr, glow);
    // The glow is limited to the sky by this rectangle, although its radius of 90 reaches below
    // the horizon.
    cairo_rectangle(cr, 0, 0, kWidth, horizon);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    SetColour(cr, {1, 0.85, 0.55});
    cairo_arc(cr, 250, sunY, 14, kPi, 2 * kPi);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) Cloud(cr, std::fmod(40 + i * 90 + 3 * t, 360) - 20, 30 + 14 * (i % 2), 9, {0.9, 0.6, 0.5}, 0.35);
    Sea(cr, horizon, t, {0.75, 0.50, 0.40}, {0.06, 0.12, 0.24}, {1, 0.8, 0.6});

    struct Column {
        ShipKind kind;
        double start, y, length, speed;
    };
    // Listed from far to near by y, and the loop paints in that order so nearer ships cover
    // farther ones. Speed rises along the list as well, for parallax. A new ship belongs at the
    // place its y gives it.
    const Column ships[] = {
        {ShipKind::Destroyer, 10, 144, 40, 5},    {ShipKind::Cruiser, 80, 147, 60, 6},
        {ShipKind::Battleship, 180, 152, 95, 7},  {ShipKind::Carrier, 40, 185, 190, 10},
        {ShipKind::Destroyer, 265, 222, 80, 14},
    };
    for (const Column& s : ships) {
        const double x = s.start - s.speed * t;
        // Haze: the farther a ship, the paler its hull. The destroyer at y = 144 gets about 0.21,
        // the one at 222 about 0.11.
        const double shade = 0.10 + 0.12 * (1 - (s.y - horizon) / 90);
        const Colour hull{shade, shade, shade + 0.04};
        // Smoke trailing aft from the funnels.
        for (int k = 0; k < 8; ++k) {
            // Position, size and opacity depend on age alone. When the fraction wraps, puff k
            // jumps back to where it began just as puff k - 1 has arrived there, so eight puffs
            // look like an endless trail shedding three a second.
            const double age = k + std::fmod(t * 3, 1.0);
            Smoke(cr, x + s.length * 0.55 + age * s.length * 0.08, s.y - s.length * 0.2 - age * 1.5,
                  s.length * (0.04 + 0.02 * age), 0.6 / (1 + 0.4 * age), {0.2, 0.17, 0.2});
        }
        // Painted after the smoke so that the superstructure hides the start of the trail.
        Ship(cr, s.kind, x, s.y, s.length, hull, Mix(hull, {0.5, 0.45, 0.45}, 0.3));
        // The bow wave and the wake.
        SetColour(cr, {1, 0.95, 0.9}, 0.7);
        cairo_set_line_width(cr, 1 + s.length / 80);
        cairo_move_to(cr, x - 2, s.y + 1);
        cairo_line_to(cr, x + s.length * 0.4, s.y + 1.5);
        cairo_stroke(cr);
        SetColour(cr, {1, 0.95, 0.9}, 0.35);
        cairo_move_to(cr, x + s.length * 0.9, s.y + 1);
        cairo_line_to(cr, x + s.length * 1.5, s.y + 2 + s.length * 0.02);
        cairo_stroke(cr);
    }
}

// Aircraft take off from a carrier's deck, one after the other.
void PaintTakeoff(cairo_t* cr, double t) {
    const double horizon = 150;
    Sky(cr, horizon, {0.25, 0.45, 0.80}, {0.75, 0.85, 0.95});
    // Same wrap as for the fleet's clouds, with a margin of 30 because the largest cloud reaches
    // about 21 pixels from its centre. The fifth starts at x = 300, passes 350 after about 4.2 s
    // and reappears at -30, out of sight both times.
    for (int i = 0; i < 5; ++i) Cloud(cr, std::fmod(30 + i * 75 + 12 * t, 380) - 30, 25 + 18 * (i % 3), 10 + 3 * (i % 2), {1, 1, 1}, 0.8);
    Sea(cr, horizon, t, {0.20, 0.40, 0.60}, {0.05, 0.20, 0.38}, {0.9, 0.95, 1});

    // The carrier, close by, across the frame; its deck at y = 175.
    const Colour hull{0.33, 0.35, 0.37};
    SetColour(cr, hull);
    cairo_move_to(cr, -10, 175);
    cairo_line_to(cr, 330, 175);
    cairo_line_to(cr, 330, 215);
    cairo_line_to(cr, -10, 215);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, {0.55, 0.45, 0.32});  // wooden flight deck
    cairo_rectangle(cr, -10, 170, 340, 6);
    cairo_fill(cr);
    SetColour(cr, {0.95, 0.95, 0.9});
    for (int x = 0; x < 320; x += 24) {
        cairo_rectangle(cr, x, 172, 12, 1.2);
        cairo_fill(cr);
    }
    SetColour(cr, hull);
    cairo_rectangle(cr, 230, 128, 34, 42);  // island
    cairo_fill(cr);
    cairo_rectangle(cr, 244, 100, 5, 30);
    cairo_fill(cr);
    SetColour(cr, {0.9, 0.95, 1}, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, -10, 216);
    cairo_line_to(cr, 330, 216);
    cairo_stroke(cr);

    // Each plane rolls from the stern, lifts off near the bow and climbs away.
    for (int plane = 0; plane < 3; ++plane) {
        // Starts are 1.6 s apart. SoundFor uses the same figure for the engines, so change both
        // together.
        const double start = plane * 1.6;
        const double s = t - start;
        if (s < 0) {
            PlaneSide(cr, 292 + plane * 14, 160, 38, 0, t, {0.55, 0.6, 0.45});
            continue;
        }
        // Starts at 30 pixels a second and gains 120 each second. The plane passes x = 90, where
        // it leaves the deck, after about 1.64 s and is out of the frame after about 2.1 s.
        const double run = 60 * s * s + 30 * s;  // accelerating along the deck
        double x = 300 - run;
        double y = 160;
        double pitch = 0;
        if (x < 90) {
            // Climb and pitch both grow from zero at the lift-off point, so there is no jump
            // there. At x = 0, over is 90: the plane is 54 pixels up and pitch is 0.3; it stops
            // growing at 105.
            const double over = 90 - x;
            y -= over * over / 150;
            pitch = std::min(0.35, over / 300);
        }
        if (x < -40) continue;
        PlaneSide(cr, x, y, 38, pitch, t, {0.55, 0.6, 0.45});
        for (int k = 1; k < 5; ++k) Smoke(cr, x + 20 + k * 8, y + 2, 4 + k, 0.15 / k, {0.9, 0.9, 0.9});
    }
}

// A battleship fires broadsides: flashes, smoke and a shaking frame.
void PaintBattleship(cairo_t* cr, double t) {
    // In seconds. SoundFor places its three booms at the same times, so the two lists must stay in
    // step.
    const double salvos[] = {0.8, 2.2, 3.6};
    double shake = 0;
    for (double at : salvos) {
        const double since = t - at;
        // A plain assignment is enough because the salvos are 1.4 s apart and each shake lasts 0.4
        // s, so no two overlap. The swing starts at 0, stays within 3 pixels and dies away.
        if (since >= 0 && since < 0.4) shake = 3 * (1 - since / 0.4) * std::sin(since * 90);
    }
    cairo_save(cr);
    cairo_translate(cr, shake, shake * 0.5);
    const double horizon = 130;
    // The sky runs 4 pixels past the horizon and the sea then covers the overlap, so no seam opens
    // between them when the shake moves the picture by a fraction of a pixel.
    Sky(cr, horizon + 4, {0.30, 0.30, 0.40}, {0.85, 0.55, 0.35});
    Sea(cr, horizon, t, {0.45, 0.35, 0.35}, {0.10, 0.12, 0.18}, {1, 0.85, 0.7});

    const double length = 280;
    const double x = 20;
    const double y = 176;
    Ship(cr, ShipKind::Battleship, x, y, length, {0.22, 0.23, 0.25}, {0.30, 0.31, 0.33});

    // The barrels' muzzles, where the flashes start.
    const double muzzles[][2] = {{x + length * 0.18 - length * 0.07, y - length * 0.09 - length * 0.035},
                                 {x + length * 0.28 - length * 0.07, y - length * 0.09 - length * 0.035},
                                 {x + length * 0.73 + length * 0.07, y - length * 0.09 - length * 0.035}};
    for (double at : salvos) {
        const double since = t - at;
        if (since < 0) continue;
        for (const auto& m : muzzles) {
            // Smoke rolls out and drifts up and aft.
            for (int k = 0; k < 6; ++k) {
                // The six puffs of a muzzle leave 0.05 s apart; those not yet due are skipped,
                // which also keeps a negative age out of the square roots below.
                const double age = since - k * 0.05;
                if (age < 0) continue;
                // The blast throws the smoke left, then the drift wins: the offset is -20 after 1
                // s, -22.5 at its farthest after 2.25 s, and shrinks from then on.
                Smoke(cr, m[0] - 30 * std::sqrt(age) + 10 * age + k * 3, m[1] - 8 * age - k * 2, 8 + 22 * std::sqrt(age),
                      std::max(0.0, 0.55 - 0.12 * age), {0.55, 0.5, 0.48});
            }
            Fireball(cr, m[0] - 12, m[1] - 3, 16, since / 0.35);
        }
        // The blast flattens the water below the guns.
        if (since < 1.0) {
            SetColour(cr, {1, 0.95, 0.9}, 0.5 * (1 - since));
            cairo_set_line_width(cr, 2);
            cairo_save(cr);
            cairo_translate(cr, x + length * 0.25, y + 6);
            cairo_scale(cr, 1, 0.15);
            cairo_arc(cr, 0, 0, 20 + 120 * since, 0, 2 * kPi);
            // Restoring before the stroke keeps the flattened ellipse but not the flattened pen.
            // Stroked under the 0.15 scale, the line would be only 0.3 pixels thick along its top
            // and bottom.
            cairo_restore(cr);
            cairo_stroke(cr);
        }
    }
    // The whole sky lights up for a moment with each salvo.
    for (double at : salvos) {
        const double since = t - at;
        if (since >= 0 && since < 0.2) {
            cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.35 * (1 - since / 0.2));
            // Paint ignores the path and fills the whole surface, so the flash reaches the edges
            // even while the frame is shifted. It comes last in order to tint ship, smoke and
            // water alike.
            cairo_paint(cr);
        }
    }
    cairo_restore(cr);
}

// Bombers strike an airfield: explosions march down the runway.
void PaintAirfield(cairo_t* cr, double t) {
    SetColour(cr, {0.35, 0.45, 0.25});
    cairo_paint(cr);
    // Seeded inside the painter so the patches lie in the same places in every frame.
    Dice dice(11);
    for (int i = 0; i < 60; ++i) {  // patches of scrub and bare earth
        SetColour(cr, dice.Next() < 0.5 ? Colour{0.28, 0.38, 0.2} : Colour{0.5, 0.45, 0.3}, 0.6);
        cairo_arc(cr, dice.Range(0, kWidth), dice.Range(0, kHeight), dice.Range(4, 14), 0, 2 * kPi);
        cairo_fill(cr);
    }
    // The runway, diagonal across the field, with its markings.
    cairo_save(cr);
    cairo_translate(cr, 160, 120);
    // Turned about the middle of the frame, right end up. At 400 long the runway ends outside the
    // frame on both sides.
    cairo_rotate(cr, -0.35);
    SetColour(cr, {0.55, 0.55, 0.52});
    cairo_rectangle(cr, -200, -18, 400, 36);
    cairo_fill(cr);
    SetColour(cr, {0.92, 0.92, 0.88});
    for (int x = -190; x < 200; x += 30) {
        cairo_rectangle(cr, x, -1.5, 16, 3);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Hangars and parked aircraft.
    for (int i = 0; i < 3; ++i) {
        SetColour(cr, {0.45, 0.42, 0.38});
        cairo_rectangle(cr, 30 + i * 46, 180, 36, 24);
        cairo_fill(cr);
        SetColour(cr, {0.3, 0.28, 0.25});
        cairo_rectangle(cr, 30 + i * 46, 180, 36, 4);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) PlaneTop(cr, 190 + i * 20, 200 - i * 6, 14, -1.2, {0.6, 0.6, 0.55});

    // Bombs burst in a line down the runway, one every 0.35 s.
    for (int b = 0; b < 10; ++b) {
        // SoundFor repeats this schedule for its booms. The last bomb falls at 0.9 + 9 x 0.35 =
        // 4.05 s, which leaves it time to burn before the clip ends.
        const double at = 0.9 + b * 0.35;
        const double since = t - at;
        if (since < 0) continue;
        const double bx = 40 + b * 26;
        // Rising 9.5 for every 26 across is a slope of 0.365, the tangent of the runway's 0.35
        // radians, so the row runs parallel to it. Every second bomb falls 8 pixels lower to break
        // up the line.
        const double by = 175 - b * 9.5 + (b % 2) * 8;
        SetColour(cr, {0.15, 0.12, 0.1}, 0.8);  // the crater
        cairo_arc(cr, bx, by, 6, 0, 2 * kPi);
        cairo_fill(cr);
        for (int k = 0; k < 5; ++k) {
            const double age = since - k * 0.1;
            if (age < 0) continue;
            Smoke(cr, bx + 14 * age + k, by - 18 * age - k * 4, 8 + 12 * std::sqrt(age), std::max(0.0, 0.6 - 0.1 * age),
                  {0.2, 0.18, 0.17});
        }
        Fireball(cr, bx, by - 4, 18, since / 0.7);
    }
    // The strike force passes over, its shadows racing across the ground.
    for (int p = 0; p < 5; ++p) {
        // The distance flown, at 90 pixels a second. The leader starts 20 pixels left of the frame
        // and the others follow 22 apart. The fall of 0.38 in y per pixel matches the heading of
        // -0.36 radians passed below.
        const double s = t * 90 - p * 22 - 20;
        const double px = s;
        const double py = 200 - s * 0.38 - (p % 2) * 14;
        PlaneTop(cr, px + 18, py + 22, 20, -0.36, {0, 0, 0}, 0.3);  // its shadow
        PlaneTop(cr, px, py, 22, -0.36, {0.2, 0.24, 0.2});
    }
    // A heat shimmer of smoke over everything as the field burns.
    cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, std::min(0.25, std::max(0.0, (t - 2.5) * 0.1)));
    cairo_paint(cr);
}

// --- sound --------------------------------------------------------------------------

struct Track {
    // One mono channel at 110250 samples, starting silent. The methods below add to it, so sounds
    // overlap freely and sums may exceed 1; WriteWav brings the result into range.
    std::vector<double> samples = std::vector<double>(static_cast<std::size_t>(kSampleRate * kSeconds), 0.0);

    // Adds a boom: a low thump and a rumble of filtered noise, decaying.
    void Boom(double at, double strength, std::uint32_t seed) {
        Dice dice(seed);
        double low = 0;
        // at must not be negative, since it becomes an unsigned index. A start past the end of the
        // clip simply adds nothing.
        const auto start = static_cast<std::size_t>(at * kSampleRate);
        for (std::size_t i = start; i < samples.size(); ++i) {
            const double s = static_cast<double>(i - start) / kSampleRate;
            const double decay = std::exp(-s * 2.2);
            // Reached after about 3.1 s, when the rumble can no longer be heard.
            if (decay < 0.001) break;
            // A one-pole low-pass filter: each sample moves 6 % of the way towards fresh noise. A
            // larger factor would let more hiss through.
            low += (dice.Range(-1, 1) - low) * 0.06;
            // With s squared in the phase, the pitch heard is 48 - 40 s: it slides from 48 Hz to
            // nothing in 1.2 s, by which time the faster decay has made the thump all but silent.
            const double thump = std::sin(2 * kPi * (48 - 20 * s) * s) * std::exp(-s * 5);
            samples[i] += strength * (2.5 * low * decay + 0.8 * thump);
        }
    }

    // Adds an engine's drone between two times, its pitch following pitch(s).
    void Engine(double from, double to, double volume, const std::function<double(double)>& pitch) {
        double phase = 0;
        double smooth = 0;
        for (auto i = static_cast<std::size_t>(from * kSampleRate); i < samples.size(); ++i) {
            const double s = static_cast<double>(i) / kSampleRate;
            if (s > to) break;
            // Summing the pitch sample by sample keeps the wave unbroken while the pitch changes;
            // multiplying pitch by time would make it jump. pitch receives the time in the clip,
            // not the time since from.
            phase += pitch(s) / kSampleRate;
            const double saw = 2 * (phase - std::floor(phase)) - 1;
            smooth += (saw - smooth) * 0.12;
            // Fades of 0.3 s at both ends, so the drone does not click on or off.
            const double envelope = Smooth((s - from) / 0.3) * Smooth((to - s) / 0.3);
            samples[i] += volume * envelope * smooth;
        }
    }

    // Adds the sea: noise, gently filtered, swelling like waves.
    void Surf(double volume, std::uint32_t seed) {
        Dice dice(seed);
        double low = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double s = static_cast<double>(i) / kSampleRate;
            low += (dice.Range(-1, 1) - low) * 0.03;
            // The swell moves between 0.2 and 1.0 of the volume, one wave in about 3.7 s.
            samples[i] += volume * low * (0.6 + 0.4 * std::sin(s * 1.7));
        }
    }

    // Adds a ship's horn: two low tones together.
    void Horn(double at, double length, double volume) {
        for (auto i = static_cast<std::size_t>(at * kSampleRate); i < samples.size(); ++i) {
            // Time since the horn began. Cutting the index to a whole number can make the first
            // value slightly negative, which Smooth turns into silence.
            const double s = static_cast<double>(i) / kSampleRate - at;
            if (s > length) break;
            const double envelope = Smooth(s / 0.15) * Smooth((length - s) / 0.3);
            samples[i] += volume * envelope * (std::sin(2 * kPi * 110 * s) + 0.6 * std::sin(2 * kPi * 165 * s));
        }
    }

    void WriteWav(const char* path) const {
        // Starting just above zero keeps the division below finite for a silent track.
        double peak = 1e-9;
        for (double v : samples) peak = std::max(peak, std::fabs(v));
        // The loudest sample becomes 0.8 of full scale, about 26214 of 32767, so the conversion to
        // 16 bits cannot overflow. Volumes given to the other methods therefore only set the
        // balance within a clip, not its loudness.
        const double gain = 0.8 / peak;
        std::vector<std::int16_t> pcm(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Short fades so the clip neither clicks in nor out.
            const double s = static_cast<double>(i) / kSampleRate;
            const double fade = Smooth(s / 0.05) * Smooth((kSeconds - s) / 0.2);
            pcm[i] = static_cast<std::int16_t>(std::lround(samples[i] * gain * fade * 32767));
        }
        std::FILE* file = std::fopen(path, "wb");
        if (file == nullptr) return;
        // Both helpers write the host's byte order, and so does the sample block below. WAV is
        // little-endian, so this relies on a little-endian host.
        const auto put32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
        const auto put16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
        const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
        std::fwrite("RIFF", 1, 4, file);
        // The size of everything after this field: 4 bytes of WAVE, 24 of format chunk and 8 of
        // data header, plus the samples. Here that is 36 + 220500.
        put32(36 + dataBytes);
        std::fwrite("WAVEfmt ", 1, 8, file);
        // The format chunk, 16 bytes in fixed order: PCM, one channel, sample rate, bytes per
        // second, bytes per sample frame, bits per sample. Going to stereo would change the
        // channel count, the byte rate and the frame size together.
        put32(16);
        put16(1);
        put16(1);
        put32(kSampleRate);
        put32(kSampleRate * 2);
        put16(2);
        put16(16);
        std::fwrite("data", 1, 4, file);
        put32(dataBytes);
        std::fwrite(pcm.data(), 2, pcm.size(), file);
        std::fclose(file);
    }
};

// Event times are repeated from the painters, not shared with them, so a change there needs the
// same change here. The last branch takes any other name, but main has refused unknown ones by
// then, so only airfield gets there.
Track SoundFor(const std::string& clip) {
    Track track;
    if (clip == "fleet") {
        track.Surf(0.5, 3);
        track.Engine(0, kSeconds, 0.15, [](double s) { return 42 + 2 * std::sin(s); });
        track.Horn(0.6, 1.6, 0.35);
        track.Horn(2.9, 1.2, 0.3);
    } else if (clip == "takeoff") {
        track.Surf(0.2, 5);
        for (int plane = 0; plane < 3; ++plane) {
            const double start = plane * 1.6;
            // Each engine runs up 0.8 s before its plane rolls, except the first, which is held at
            // the start of the clip. The pitch idles at 70 Hz until the roll begins and doubles
            // over the next 1.8 s.
            track.Engine(std::max(0.0, start - 0.8), std::min(kSeconds, start + 2.6), 0.3,
                         [start](double s) { return 70 + 70 * Smooth((s - start) / 1.8); });
        }
    } else if (clip == "battleship") {
        track.Surf(0.2, 9);
        track.Boom(0.8, 1.0, 21);
        track.Boom(2.2, 1.0, 22);
        track.Boom(3.6, 1.0, 23);
    } else {
        track.Engine(0, kSeconds, 0.25, [](double s) { return 90 + 40 * std::sin(s * 0.8); });
        // A separate seed for each bomb keeps the rumbles from being copies of one another.
        for (int b = 0; b < 10; ++b) track.Boom(0.9 + b * 0.35, 0.6, 40 + b);
    }
    return track;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <fleet|takeoff|battleship|airfield> <sound.wav>\n", argv[0]);
        return 2;
    }
    const std::string clip = argv[1];
    // Also serves as the check of the name: it stays null for an unknown clip, and the program
    // then stops before any sound or picture is written.
    void (*paint)(cairo_t*, double) = nullptr;
    if (clip == "fleet") paint = PaintFleet;
    if (clip == "takeoff") paint = PaintTakeoff;
    if (clip == "battleship") paint = PaintBattleship;
    if (clip == "airfield") paint = PaintAirfield;
    if (paint == nullptr) {
        std::fprintf(stderr, "unknown clip %s\n", argv[1]);
        return 2;
    }
    SoundFor(clip).WriteWav(argv[2]);

    // Each pixel is a 32-bit word with an unused top byte, which lies in memory as B, G, R, X on a
    // little-endian host. The surface is not cleared between frames, so a painter has to start
    // with an opaque background.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Keeps a painter's leftovers, such as the line cap, line width and colour, from reaching
        // the next frame.
        cairo_save(cr);
        // Time comes from the frame number, so no error builds up. The last frame is at 74 / 15 =
        // 4.93 s; t never reaches 5.
        paint(cr, static_cast<double>(frame) / kFps);
        cairo_restore(cr);
        // Cairo requires a flush before the pixels are read directly, so that pending drawing is
        // in memory.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Written row by row because cairo may pad its rows: exactly 1280 bytes of each go out,
        // whatever the stride. Standard output carries only pixels; messages go to standard error.
        for (int y = 0; y < kHeight; ++y) std::fwrite(data + y * stride, 4, kWidth, stdout);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
