#!/usr/bin/env python3
"""Writes the game's models (text .x files) and its four textures into data/.

    python3 tools/gen_models.py [output folder, default data]

The models are left-handed with y up, as the game draws them; one cell of the
board is 20 units. Ships point along -z (a facing of 0). Every material is
defined inside its mesh's material list, and every face has its own three
vertices, so each face keeps a flat normal.

The units are solids: every part closed, each face wound clockwise seen from
outside (its winding's normal, b - a cross c - a in left-handed terms, points
the way its normal does), so the faces turned away from the eye hide behind
the part's own and a renderer may leave them out.
"""

import math
import os
import struct
import sys
import zlib


# --- geometry -----------------------------------------------------------------

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalise(v):
    length = math.sqrt(dot(v, v))
    return (0.0, 1.0, 0.0) if length == 0 else (v[0] / length, v[1] / length, v[2] / length)


class Model:
    """Triangles grouped by material, in the order the materials are added.

    A solid model closes its boxes and prisms below and winds every face
    clockwise seen from the side its normal points to."""

    def __init__(self, solid=False):
        self.solid = solid
        self.materials = []  # (name, diffuse rgba, emissive rgb, texture or None)
        self.faces = []      # (material index, three (position, uv), normal)

    def material(self, name, diffuse, emissive=(0, 0, 0), texture=None):
        for i, m in enumerate(self.materials):
            if m[0] == name:
                return i
        self.materials.append((name, diffuse, emissive, texture))
        return len(self.materials) - 1

    def triangle(self, mat, a, b, c, centre=None, normal=None, uvs=((0, 0), (1, 0), (1, 1))):
        n = normal or normalise(cross(sub(b, a), sub(c, a)))
        if normal is None and centre is not None:
            mid = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3)
            if dot(n, sub(mid, centre)) < 0:
                if self.solid:
                    b, c, uvs = c, b, (uvs[0], uvs[2], uvs[1])
                n = (-n[0], -n[1], -n[2])
        elif self.solid and dot(cross(sub(b, a), sub(c, a)), n) < 0:
            b, c, uvs = c, b, (uvs[0], uvs[2], uvs[1])
        self.faces.append((mat, ((a, uvs[0]), (b, uvs[1]), (c, uvs[2])), n))

    def quad(self, mat, a, b, c, d, centre=None, normal=None, uv=((0, 0), (1, 0), (1, 1), (0, 1))):
        self.triangle(mat, a, b, c, centre, normal, (uv[0], uv[1], uv[2]))
        self.triangle(mat, a, c, d, centre, normal, (uv[0], uv[2], uv[3]))

    def box(self, mat, x0, x1, y0, y1, z0, z1, top=None):
        """An axis-aligned box, without its bottom face unless the model is solid; the top
        may take another material."""
        c = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        p = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
        # indices: x*4 + y*2 + z
        self.quad(mat, p[0], p[1], p[3], p[2], c)  # x0 side
        self.quad(mat, p[4], p[6], p[7], p[5], c)  # x1 side
        self.quad(top if top is not None else mat, p[2], p[3], p[7], p[6], c)  # top
        self.quad(mat, p[0], p[2], p[6], p[4], c)  # z0 end
        self.quad(mat, p[1], p[5], p[7], p[3], c)  # z1 end
        if self.solid:
            self.quad(mat, p[0], p[4], p[5], p[1], c)  # bottom

    def prism(self, mat, outline, y0, y1, top=None):
        """A vertical prism over a convex outline of (x, z) points, open below unless the
        model is solid."""
        cx = sum(p[0] for p in outline) / len(outline)
        cz = sum(p[1] for p in outline) / len(outline)
        c = (cx, (y0 + y1) / 2, cz)
        n = len(outline)
        for i in range(n):
            (ax, az), (bx, bz) = outline[i], outline[(i + 1) % n]
            self.quad(mat, (ax, y0, az), (bx, y0, bz), (bx, y1, bz), (ax, y1, az), c)
        for i in range(1, n - 1):
            (ax, az), (bx, bz), (dx, dz) = outline[0], outline[i], outline[i + 1]
            self.triangle(top if top is not None else mat, (ax, y1, az), (bx, y1, bz), (dx, y1, dz),
                          normal=(0.0, 1.0, 0.0))
        if self.solid:
            for i in range(1, n - 1):
                (ax, az), (bx, bz), (dx, dz) = outline[0], outline[i], outline[i + 1]
                self.triangle(mat, (ax, y0, az), (bx, y0, bz), (dx, y0, dz), normal=(0.0, -1.0, 0.0))

    def cylinder(self, mat, cx, cz, radius, y0, y1, sides=10, top=None):
        outline = [(cx + radius * math.cos(2 * math.pi * i / sides), cz + radius * math.sin(2 * math.pi * i / sides))
                   for i in range(sides)]
        self.prism(mat, outline, y0, y1, top)

    def write(self, path, name):
        lines = ["xof 0303txt 0032", ""]
        lines.append("Mesh %s {" % name)
        verts = [v for f in self.faces for v in f[1]]
        lines.append(" %d;" % len(verts))
        for i, (p, _) in enumerate(verts):
            lines.append("  %.4f;%.4f;%.4f;%s" % (p[0], p[1], p[2], ";" if i == len(verts) - 1 else ","))
        lines.append(" %d;" % len(self.faces))
        for i in range(len(self.faces)):
            lines.append("  3;%d,%d,%d;%s" % (3 * i, 3 * i + 1, 3 * i + 2, ";" if i == len(self.faces) - 1 else ","))
        lines.append("")
        lines.append(" MeshNormals {")
        lines.append("  %d;" % len(self.faces))
        for i, f in enumerate(self.faces):
            n = f[2]
            lines.append("   %.4f;%.4f;%.4f;%s" % (n[0], n[1], n[2], ";" if i == len(self.faces) - 1 else ","))
        lines.append("  %d;" % len(self.faces))
        for i in range(len(self.faces)):
            lines.append("   3;%d,%d,%d;%s" % (i, i, i, ";" if i == len(self.faces) - 1 else ","))
        lines.append(" }")
        lines.append("")
        lines.append(" MeshTextureCoords {")
        lines.append("  %d;" % len(verts))
        for i, (_, uv) in enumerate(verts):
            lines.append("   %.4f;%.4f;%s" % (uv[0], uv[1], ";" if i == len(verts) - 1 else ","))
        lines.append(" }")
        lines.append("")
        lines.append(" MeshMaterialList {")
        lines.append("  %d;" % len(self.materials))
        lines.append("  %d;" % len(self.faces))
        for i, f in enumerate(self.faces):
            lines.append("  %d%s" % (f[0], ";" if i == len(self.faces) - 1 else ","))
        for name_, diffuse, emissive, texture in self.materials:
            lines.append("  Material %s {" % name_)
            lines.append("   %.3f;%.3f;%.3f;%.3f;;" % diffuse)
            lines.append("   8.000;")
            lines.append("   0.000;0.000;0.000;;")
            lines.append("   %.3f;%.3f;%.3f;;" % emissive)
            if texture:
                lines.append('   TextureFilename { "%s"; }' % texture.replace("\\", "\\\\"))
            lines.append("  }")
        lines.append(" }")
        lines.append("}")
        with open(path, "w", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")


# --- the models -----------------------------------------------------------------

CELL = 20.0
HALF_BOARD = 8.5 * CELL  # 17 cells, centred on the model's origin


def board():
    """The 17 x 17 board: 15 x 15 playable sea cells inside a border of reefs."""
    m = Model()
    sea = m.material("Sea", (0.55, 0.80, 1.0, 1.0), (0.10, 0.22, 0.40), "data\\Water.bmp")
    border = m.material("Border", (0.55, 0.50, 0.38, 1.0), (0.22, 0.20, 0.14))
    line = m.material("GridLine", (0.05, 0.10, 0.20, 1.0), (0.0, 0.02, 0.06))
    frame = m.material("Frame", (1.0, 0.9, 0.55, 1.0), (0.45, 0.38, 0.18))
    up = (0.0, 1.0, 0.0)
    inner = 7.5 * CELL
    # The playable sea: one quad, the water repeated once a cell.
    m.quad(sea, (-inner, 0, -inner), (inner, 0, -inner), (inner, 0, inner), (-inner, 0, inner), normal=up,
           uv=((0, 0), (15, 0), (15, 15), (0, 15)))
    # The border cells round it.
    h = HALF_BOARD
    for x0, x1, z0, z1 in ((-h, h, -h, -inner), (-h, h, inner, h), (-h, -inner, -inner, inner), (inner, h, -inner, inner)):
        m.quad(border, (x0, 0, z0), (x1, 0, z0), (x1, 0, z1), (x0, 0, z1), normal=up)
    # Grid lines between the playable cells, a little above the sea.
    w = 0.35
    for k in range(16):
        t = k * CELL - inner
        m.quad(line, (t - w, 0.2, -inner), (t + w, 0.2, -inner), (t + w, 0.2, inner), (t - w, 0.2, inner), normal=up)
        m.quad(line, (-inner, 0.2, t - w), (inner, 0.2, t - w), (inner, 0.2, t + w), (-inner, 0.2, t + w), normal=up)
    # A bright frame round the playable square sets the border apart.
    f = 1.2
    for a, b, c, d in (
        ((-inner - f, -inner - f), (inner + f, -inner - f), (inner + f, -inner), (-inner - f, -inner)),
        ((-inner - f, inner), (inner + f, inner), (inner + f, inner + f), (-inner - f, inner + f)),
        ((-inner - f, -inner), (-inner, -inner), (-inner, inner), (-inner - f, inner)),
        ((inner, -inner), (inner + f, -inner), (inner + f, inner), (inner, inner)),
    ):
        m.quad(frame, (a[0], 0.3, a[1]), (b[0], 0.3, b[1]), (c[0], 0.3, c[1]), (d[0], 0.3, d[1]), normal=up)
    return m


def title_board():
    """The title screen's board: a night-blue chart with a gold compass rose."""
    m = Model()
    chart = m.material("Chart", (0.10, 0.16, 0.40, 1.0), (0.04, 0.07, 0.20))
    ring = m.material("Ring", (1.0, 0.85, 0.35, 1.0), (0.45, 0.35, 0.10))
    star = m.material("Star", (1.0, 0.95, 0.75, 1.0), (0.55, 0.50, 0.35))
    star_dark = m.material("StarShade", (0.85, 0.55, 0.15, 1.0), (0.35, 0.20, 0.04))
    up = (0.0, 1.0, 0.0)
    s = 240.0
    m.quad(chart, (-s, 0, -s), (s, 0, -s), (s, 0, s), (-s, 0, s), normal=up)
    for radius, width in ((130.0, 3.0), (110.0, 1.5)):
        n = 48
        for i in range(n):
            a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
            p = [(r * math.cos(a), r * math.sin(a)) for r in (radius - width, radius + width) for a in (a0, a1)]
            m.quad(ring, (p[0][0], 0.2, p[0][1]), (p[1][0], 0.2, p[1][1]), (p[3][0], 0.2, p[3][1]),
                   (p[2][0], 0.2, p[2][1]), normal=up)
    for i in range(8):
        a = 2 * math.pi * i / 8
        length = 125.0 if i % 2 == 0 else 70.0
        tip = (length * math.cos(a), 0.4, length * math.sin(a))
        left = (14 * math.cos(a + math.pi / 2), 0.4, 14 * math.sin(a + math.pi / 2))
        right = (14 * math.cos(a - math.pi / 2), 0.4, 14 * math.sin(a - math.pi / 2))
        centre = (0.0, 0.4, 0.0)
        m.triangle(star, centre, left, tip, normal=up)
        m.triangle(star_dark, centre, tip, right, normal=up)
    return m


def range_marker():
    """A yellow frame just inside a cell."""
    m = Model()
    mat = m.material("Range", (1.0, 0.92, 0.2, 1.0), (0.55, 0.45, 0.0))
    o, i = 8.5, 6.5
    up = (0.0, 1.0, 0.0)
    for x0, x1, z0, z1 in ((-o, o, -o, -i), (-o, o, i, o), (-o, -i, -i, i), (i, o, -i, i)):
        m.quad(mat, (x0, 0.3, z0), (x1, 0.3, z0), (x1, 0.3, z1), (x0, 0.3, z1), normal=up)
    return m


def cursor():
    """An orange arrow pointing down at the cell, over a white frame on it."""
    m = Model()
    arrow = m.material("Arrow", (1.0, 0.55, 0.1, 1.0), (0.5, 0.22, 0.0))
    frame = m.material("CursorFrame", (1.0, 1.0, 1.0, 1.0), (0.6, 0.6, 0.6))
    apex = (0.0, 0.0, 0.0)
    top = 9.0
    corners = [(-4.0, top, -4.0), (4.0, top, -4.0), (4.0, top, 4.0), (-4.0, top, 4.0)]
    centre = (0.0, 6.0, 0.0)
    for k in range(4):
        m.triangle(arrow, apex, corners[k], corners[(k + 1) % 4], centre)
    m.quad(arrow, corners[0], corners[1], corners[2], corners[3], normal=(0.0, 1.0, 0.0))
    o, i, y = 10.0, 8.6, -13.5
    for x0, x1, z0, z1 in ((-o, o, -o, -i), (-o, o, i, o), (-o, -i, -i, i), (i, o, -i, i)):
        m.box(frame, x0, x1, y - 0.3, y + 0.3, z0, z1)
    return m


def world():
    """The ocean round the board, and a sky dome over it."""
    m = Model()
    ocean = m.material("Ocean", (0.05, 0.15, 0.35, 1.0), (0.02, 0.08, 0.20))
    up = (0.0, 1.0, 0.0)
    s = 1500.0
    # Round the board, not under it: the board covers cells 0 to 16 (x and z
    # from -10 to 330 once placed), and a software renderer pays for every
    # pixel drawn twice.
    lo, hi = -10.0, 330.0
    for x0, x1, z0, z1 in ((-s, s, -s, lo), (-s, s, hi, s), (-s, lo, lo, hi), (hi, s, lo, hi)):
        m.quad(ocean, (x0, -0.5, z0), (x1, -0.5, z0), (x1, -0.5, z1), (x0, -0.5, z1), normal=up)
    bands = [((0.55, 0.70, 0.90, 1.0), (0.45, 0.58, 0.78)), ((0.40, 0.58, 0.85, 1.0), (0.32, 0.48, 0.74)),
             ((0.28, 0.45, 0.78, 1.0), (0.20, 0.36, 0.66)), ((0.18, 0.32, 0.66, 1.0), (0.12, 0.24, 0.54))]
    radius = 1400.0
    sides = 24
    for b, (diffuse, emissive) in enumerate(bands):
        mat = m.material("Sky%d" % b, diffuse, emissive)
        e0, e1 = math.pi / 2 * b / len(bands), math.pi / 2 * (b + 1) / len(bands)
        for i in range(sides):
            a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides

            def point(e, a):
                return (radius * math.cos(e) * math.cos(a), radius * math.sin(e), radius * math.cos(e) * math.sin(a))

            # Normals face inwards: the dome is seen from inside.
            p = [point(e0, a0), point(e0, a1), point(e1, a1), point(e1, a0)]
            inward = normalise((-(p[0][0] + p[2][0]), -(p[0][1] + p[2][1]), -(p[0][2] + p[2][2])))
            m.quad(mat, p[0], p[1], p[2], p[3], normal=inward)
    return m


def done_marker():
    """A green plate with a white tick, upright; the scene tips it to face the camera."""
    m = Model()
    plate = m.material("DonePlate", (0.15, 0.75, 0.25, 1.0), (0.05, 0.40, 0.10))
    tick = m.material("DoneTick", (1.0, 1.0, 1.0, 1.0), (0.7, 0.7, 0.7))
    m.box(plate, -3.5, 3.5, -3.5, 3.5, -0.3, 0.3)
    for z in (-0.45, 0.45):
        m.quad(tick, (-2.4, 0.2, z), (-1.4, 1.0, z), (-0.4, -0.6, z), (-1.2, -1.5, z),
               normal=(0.0, 0.0, 1.0 if z > 0 else -1.0))
        m.quad(tick, (-1.2, -1.5, z), (-0.4, -0.6, z), (2.6, 2.0, z), (2.0, 2.8, z),
               normal=(0.0, 0.0, 1.0 if z > 0 else -1.0))
    return m


SIDES = {
    "J": {"hull": (0.30, 0.30, 0.30, 1.0), "deck": (0.85, 0.25, 0.15, 1.0), "accent": (1.0, 0.75, 0.55, 1.0),
          "glow": (0.30, 0.05, 0.02), "roof": (0.90, 0.20, 0.12, 1.0)},
    "A": {"hull": (0.30, 0.32, 0.36, 1.0), "deck": (0.10, 0.22, 0.85, 1.0), "accent": (0.55, 0.75, 1.0, 1.0),
          "glow": (0.02, 0.10, 0.35), "roof": (0.20, 0.45, 1.0, 1.0)},
}


def ship_hull(length, beam, bow):
    """The outline of a hull along -z: a pointed bow at -z, a square stern."""
    h = length / 2
    b = beam / 2
    return [(-b, h), (-b, -h + bow), (0.0, -h), (b, -h + bow), (b, h)]


def ship_materials(m, side):
    s = SIDES[side]
    hull = m.material("Hull", s["hull"], (0.04, 0.04, 0.05))
    deck = m.material("Deck", s["deck"], s["glow"])
    accent = m.material("Accent", s["accent"], s["glow"])
    gun = m.material("Gun", (0.25, 0.25, 0.27, 1.0), (0.05, 0.05, 0.05))
    return hull, deck, accent, gun


def turret(m, gun, accent, z, forward):
    m.cylinder(gun, 0.0, z, 1.7, 2.6, 3.6, sides=6)
    d = -1.0 if forward else 1.0
    for x in (-0.5, 0.5):
        m.box(gun, x - 0.2, x + 0.2, 2.9, 3.3, min(z, z + d * 3.8), max(z, z + d * 3.8))


def carrier(side):
    """A long, flat flight deck with an island on the starboard side."""
    m = Model(solid=True)
    hull, deck, accent, gun = ship_materials(m, side)
    m.prism(hull, ship_hull(17.0, 6.0, 3.5), 0.0, 2.0)
    m.box(hull, -4.2, 4.2, 2.0, 2.8, -8.6, 8.6)
    m.box(deck, -3.7, 3.7, 2.8, 2.9, -8.1, 8.1)
    stripe = m.material("DeckStripe", (1.0, 1.0, 1.0, 1.0), (0.5, 0.5, 0.5))
    m.box(stripe, -0.3, 0.3, 2.9, 2.95, -7.6, 7.6)
    m.box(accent, 4.2, 5.6, 2.8, 6.2, -2.0, 2.0)
    m.box(gun, 4.7, 5.1, 6.2, 7.6, -0.3, 0.3)
    return m


def battleship(side):
    """A long hull with three six-sided turrets and a tall tower."""
    m = Model(solid=True)
    hull, deck, accent, gun = ship_materials(m, side)
    m.prism(hull, ship_hull(17.5, 7.0, 5.5), 0.0, 2.4)
    m.prism(deck, ship_hull(16.5, 6.0, 5.0), 2.4, 2.6)
    turret(m, gun, accent, -4.5, True)
    turret(m, gun, accent, -1.8, True)
    turret(m, gun, accent, 5.2, False)
    m.box(accent, -1.6, 1.6, 2.6, 5.5, -0.2, 3.2)
    m.box(accent, -1.0, 1.0, 5.5, 9.0, 0.4, 2.2)
    m.cylinder(hull, 0.0, 3.9, 0.8, 5.5, 7.0, sides=6)
    return m


def cruiser(side):
    """A shorter, slimmer hull with two turrets and one funnel."""
    m = Model(solid=True)
    hull, deck, accent, gun = ship_materials(m, side)
    m.prism(hull, ship_hull(13.5, 5.2, 4.0), 0.0, 1.8)
    m.prism(deck, ship_hull(12.5, 4.2, 3.6), 1.8, 2.0)
    turret(m, gun, accent, -3.2, True)
    turret(m, gun, accent, 3.8, False)
    m.box(accent, -1.2, 1.2, 2.0, 4.2, -1.2, 1.2)
    m.cylinder(hull, 0.0, 2.0, 0.7, 2.0, 5.0, sides=6)
    return m


def base(side):
    """An island with a runway, hangars and a flag mast."""
    m = Model(solid=True)
    s = SIDES[side]
    land = m.material("Land", (0.35, 0.62, 0.25, 1.0), (0.10, 0.22, 0.06))
    sand = m.material("Sand", (0.90, 0.82, 0.55, 1.0), (0.30, 0.26, 0.14))
    runway = m.material("Runway", (0.30, 0.30, 0.30, 1.0), (0.08, 0.08, 0.08))
    roof = m.material("Roof", s["roof"], s["glow"])
    octagon = [(8.5 * math.cos(math.pi / 8 + math.pi / 4 * i), 8.5 * math.sin(math.pi / 8 + math.pi / 4 * i))
               for i in range(8)]
    m.prism(sand, octagon, 0.0, 0.6)
    inner = [(x * 0.85, z * 0.85) for x, z in octagon]
    m.prism(land, inner, 0.6, 1.4)
    m.box(runway, -5.5, 5.5, 1.4, 1.6, -1.2, 1.2)
    for x, z in ((-4.0, -4.5), (0.0, -4.8), (4.0, -4.5)):
        m.box(roof, x - 1.4, x + 1.4, 1.4, 3.4, z - 1.2, z + 1.2)
    m.box(roof, 3.5, 5.5, 1.4, 4.6, 3.0, 5.0)
    m.box(runway, -4.4, -4.0, 1.4, 7.0, 3.8, 4.2)
    m.box(roof, -4.0, -1.6, 5.4, 7.0, 3.9, 4.1)
    return m


MODELS = [
    ("map.x", "Board", board),
    ("map2.x", "TitleBoard", title_board),
    ("hani.x", "RangeMarker", range_marker),
    ("cursor.x", "Cursor", cursor),
    ("world.x", "World", world),
    ("moveend.x", "DoneMarker", done_marker),
    ("J_Landship.x", "JapaneseCruiser", lambda: cruiser("J")),
    ("J_Carrier.x", "JapaneseCarrier", lambda: carrier("J")),
    ("J_BattleShip.x", "JapaneseBattleship", lambda: battleship("J")),
    ("J_Base.x", "JapaneseBase", lambda: base("J")),
    ("A_Landship.x", "AlliedCruiser", lambda: cruiser("A")),
    ("A_Carrier.x", "AlliedCarrier", lambda: carrier("A")),
    ("A_Battleship.x", "AlliedBattleship", lambda: battleship("A")),
    ("A_Base.x", "AlliedBase", lambda: base("A")),
]


# --- textures -------------------------------------------------------------------

def write_bmp(path, width, height, pixel):
    """24-bit uncompressed, rows bottom-up; pixel(x, y) gives (r, g, b), y from the top."""
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(path, width, height, pixel):
    """8-bit RGBA; pixel(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp(v):
    return max(0, min(255, int(round(v))))


def water(x, y):
    wave = math.sin((x + 2 * math.sin(y / 6.0)) / 64.0 * 2 * math.pi * 3) * math.sin(y / 64.0 * 2 * math.pi * 2)
    v = 0.80 + 0.16 * wave
    return clamp(150 * v + 40), clamp(205 * v + 30), clamp(255 * v)


def flash(x, y):
    d = math.hypot(x - 31.5, y - 31.5) / 32.0
    angle = math.atan2(y - 31.5, x - 31.5)
    rays = 0.5 + 0.5 * math.cos(angle * 8)
    core = max(0.0, 1.0 - d * 1.6)
    glow = max(0.0, 1.0 - d) ** 2 * (0.5 + 0.5 * rays)
    v = min(1.0, core + glow)
    return clamp(255 * v), clamp(230 * v * v + 20 * v), clamp(140 * v ** 3)


def smoke(x, y):
    d = math.hypot(x - 127.5, y - 127.5) / 128.0
    lumps = 0.5 + 0.25 * math.sin(x / 9.0) * math.cos(y / 11.0) + 0.25 * math.sin((x + y) / 17.0)
    a = max(0.0, 1.0 - d) ** 1.5 * (0.6 + 0.4 * lumps)
    grey = 150 + 60 * lumps
    return clamp(grey), clamp(grey), clamp(grey), clamp(255 * a)


def ephal(x, y):
    # A white diamond on black; the game keys the black out.
    return (255, 255, 255) if abs(x - 7.5) + abs(y - 7.5) <= 6 else (0, 0, 0)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data"
    os.makedirs(out, exist_ok=True)
    for filename, name, make in MODELS:
        make().write(os.path.join(out, filename), name)
    write_bmp(os.path.join(out, "Water.bmp"), 64, 64, water)
    write_png(os.path.join(out, "Smoke.png"), 256, 256, smoke)
    write_bmp(os.path.join(out, "Flash.bmp"), 64, 64, flash)
    write_bmp(os.path.join(out, "EPhal.bmp"), 16, 16, ephal)


if __name__ == "__main__":
    main()
