// The modal movie dialog on the desktop: it opens over a main window, plays
// the clip in its client area while the main window's timer keeps ticking,
// and ends when the window manager's close box closes it.
#include <gtest/gtest.h>

#include "media/movie_dialog.h"
#include "media/movie_player.h"
#include "platform/dialog_service.h"
#include "platform/gst/gst_movie.h"
#include "platform/gtk/gtk_dialog_service.h"
#include "platform/gtk/gtk_window.h"
#include "resources/resource_table.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct OwnerWindow final : platform::Window {};

GtkWindow* FindDialog() {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        const char* title = gtk_window_get_title(GTK_WINDOW(w->data));
        if (title != nullptr && std::string(title) == "ムービー" && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
            found = GTK_WINDOW(w->data);
        }
    }
    g_list_free(windows);
    return found;
}

// What the close box does: ask the window manager to close the window.
void PressCloseBox(GtkWindow* window) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    Display* display = GDK_WINDOW_XDISPLAY(gdk);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(gdk);
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager or a user's tool
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

struct Observation {
    int ticks = 0;
    int ticksAtClose = 0;
    bool sawDialog = false;
    int clientWidth = 0;
    int clientHeight = 0;
    double spread = 0;  // how much the video area's pixels differ
    bool pressedClose = false;
    bool forcedClose = false;
};

// The spread of grey levels in a rectangle of the screen, whose picture is
// saved unless the file name is empty.
double SpreadOfScreen(int x, int y, int width, int height, const std::string& saveAs) {
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (shot == nullptr) return 0;
    if (!saveAs.empty()) gdk_pixbuf_save(shot, saveAs.c_str(), "png", nullptr, nullptr);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    double sum = 0;
    double squares = 0;
    int count = 0;
    for (int py = y; py < y + height; py += 2) {
        for (int px = x; px < x + width; px += 2) {
            if (px < 0 || py < 0 || px >= gdk_pixbuf_get_width(shot) || py >= gdk_pixbuf_get_height(shot)) continue;
            const guchar* p = pixels + py * stride + px * channels;
            const double grey = (p[0] + p[1] + p[2]) / 3.0;
            sum += grey;
            squares += grey * grey;
            ++count;
        }
    }
    g_object_unref(shot);
    if (count == 0) return 0;
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

// How long the test may wait for what it looks for, in milliseconds: its
// limit stretched by QUORVANE_GUI_PATIENCE, a factor, as the end-to-end
// scenarios' limits are.
guint Patient(double milliseconds) {
    const char* patience = std::getenv("QUORVANE_GUI_PATIENCE");
    const double factor = patience != nullptr ? std::atof(patience) : 1.0;
    return static_cast<guint>(milliseconds * (factor > 0 ? factor : 1.0));
}

// Opens the clip's dialog, looks at it once it shows the clip and the main
// window's timer has ticked a while under it (or once a limit has passed),
// and presses its close box; returns what was seen.
Observation PlayAndClose(MoviePlayer& player, OwnerWindow& owner, MovieClip clip, const std::string& screenshot) {
    Observation seen;
    // The main window's timer, as the game's 22 ms tick.
    const guint tick = g_timeout_add(22, [](gpointer data) -> gboolean {
        ++static_cast<Observation*>(data)->ticks;
        return G_SOURCE_CONTINUE;
    }, &seen);
    struct Script {
        Observation* seen;
        std::string screenshot;
        gint64 lookUntil;
        guint look = 0;
    } script{&seen, screenshot, g_get_monotonic_time() + 1000 * static_cast<gint64>(Patient(60000))};
    script.look = g_timeout_add(100, [](gpointer data) -> gboolean {
        auto* s = static_cast<Script*>(data);
        GtkWindow* dialog = FindDialog();
        if (dialog == nullptr) return G_SOURCE_CONTINUE;
        s->seen->sawDialog = true;
        gtk_window_get_size(dialog, &s->seen->clientWidth, &s->seen->clientHeight);
        int x = 0;
        int y = 0;
        gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(dialog)), &x, &y);
        s->seen->spread = SpreadOfScreen(x + 20, y + 20, 260, 180, "");
        s->seen->ticksAtClose = s->seen->ticks;
        const bool lookedEnough = s->seen->spread > 10.0 && s->seen->ticks > 40;
        if (!lookedEnough && g_get_monotonic_time() < s->lookUntil) return G_SOURCE_CONTINUE;
        SpreadOfScreen(x + 20, y + 20, 260, 180, s->screenshot);
        s->seen->pressedClose = true;
        s->look = 0;
        PressCloseBox(dialog);
        return G_SOURCE_REMOVE;
    }, &script);
    // Should the window manager not close it, give up after a while.
    const guint giveUp = g_timeout_add(Patient(90000), [](gpointer data) -> gboolean {
        auto* s = static_cast<Observation*>(data);
        if (GtkWindow* dialog = FindDialog()) {
            s->forcedClose = true;
            gtk_window_close(dialog);
        }
        return G_SOURCE_REMOVE;
    }, &seen);

    PlayMovieModal(nullptr, &owner, player, clip);
    g_source_remove(tick);
    if (script.look != 0) g_source_remove(script.look);
    if (!seen.forcedClose) g_source_remove(giveUp);
    return seen;
}

TEST(MovieDialogOnTheDesktop, PlaysClipsUnderATickingMainWindowAndClosesFromTheCloseBox) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
    std::filesystem::current_path(QUORVANE_SOURCE_DIR);
    platform::gtk::InstallDialogService();
    platform::gst::MovieOptions options;
    options.audioSink = "fakesink";
    auto movies = platform::gst::CreateMovieSystem(options);
    ASSERT_NE(movies, nullptr);
    platform::SetMovieSystem(movies.get());

    OwnerWindow owner;
    owner.toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(owner.toplevel), "Quorvane");
    gtk_window_set_default_size(GTK_WINDOW(owner.toplevel), 850, 650);
    gtk_window_move(GTK_WINDOW(owner.toplevel), 50, 50);
    gtk_widget_show_all(owner.toplevel);
    for (int i = 0; i < 20; ++i) g_main_context_iteration(nullptr, FALSE);

    MoviePlayer player;
    // Two clips in a row, as a game shows them: the second builds a new graph
    // after the first one's dialog has gone.
    for (MovieClip clip : {MovieClip::GunBattle, MovieClip::CarrierStrike}) {
        const std::string screenshot = std::filesystem::temp_directory_path() /
                                       ("movie_dialog_" + std::to_string(static_cast<int>(clip)) + ".png");
        SCOPED_TRACE(screenshot);
        const Observation seen = PlayAndClose(player, owner, clip, screenshot);
        EXPECT_TRUE(seen.sawDialog);
        EXPECT_TRUE(seen.pressedClose);
        EXPECT_FALSE(seen.forcedClose) << "the close box did not close the dialog";
        EXPECT_GT(seen.ticksAtClose, 40) << "the main window's timer stopped under the dialog";
        // Fitted to the 320 x 240 video with a caption frame's allowance; the
        // dialog's thicker frame leaves a client area two pixels short each way.
        EXPECT_EQ(seen.clientWidth, 318);
        EXPECT_EQ(seen.clientHeight, 238);
        EXPECT_GT(seen.spread, 10.0) << "the video area is blank";
        EXPECT_EQ(FindDialog(), nullptr);
        EXPECT_NE(player.m_graph, nullptr) << "the last clip's graph stays held";
    }

    player.ReleaseGraph();
    platform::SetMovieSystem(nullptr);
    gtk_widget_destroy(owner.toplevel);
    owner.toplevel = nullptr;
}

}  // namespace

namespace {

TEST(MovieDialogTemplate, ItsDialogUnitsBecomeTheSizeOfItsEightPointMinchoFont) {
    const auto* movie = resources::FindDialog("IDD_COOMAND");
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->HasCloseBox());
    const auto base = platform::gtk::MeasureDialogBaseUnits(movie->fontFace, movie->pointSize);
    // An 11-pixel face: about half as wide as it is high on average.
    EXPECT_GE(base.x, 4);
    EXPECT_LE(base.x, 8);
    EXPECT_GE(base.y, 10);
    EXPECT_LE(base.y, 16);
    const int width = platform::gtk::DialogUnitsToPixelsX(movie->width, base);
    const int height = platform::gtk::DialogUnitsToPixelsY(movie->height, base);
    EXPECT_EQ(width, (212 * base.x + 2) / 4);
    EXPECT_GT(height, width) << "the template is taller than wide";
}

}  // namespace
