/*
 * Welds the vertices by position, finds which triangles have unmatched edges, joins triangles into
 * parts over their shared edges, and sums a signed volume for each part to tell which way is out.
 * The edge list serves twice: first sorted by directed key to find open triangles, then rewritten
 * with undirected keys to join parts, so the two passes cannot be swapped. Facts about a part are
 * stored at its root triangle, and they count only once every triangle has been added. The last
 * loop reads them back through Root to write one plane per triangle.
 */
#include "face_planes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>

namespace platform {
namespace {

// Coordinates are compared as raw bits, which gives a strict order for any float value, NaN
// included, as std::sort requires. The order is not numeric, but it only has to bring equal
// positions together.
struct Position {
    std::uint32_t bits[3];
    bool operator<(const Position& other) const {
        return std::lexicographical_compare(bits, bits + 3, other.bits, other.bits + 3);
    }
    bool operator==(const Position& other) const { return std::equal(bits, bits + 3, other.bits); }
};

Position PositionOf(const MeshVertex& v) {
    Position p;
    // +0 and -0 are one place.
    const float xyz[3] = {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f};
    std::memcpy(p.bits, xyz, sizeof p.bits);
    return p;
}

// Finds the representative of a part, a triangle that is its own parent. Each step also points an
// entry at its grandparent, which shortens later walks, so even a lookup writes to parent.
std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

struct Point {
    double x, y, z;
};

Point PointOf(const MeshVertex& v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}

struct Edge {
    std::uint64_t key;  // from << 32 | to, by position
    std::uint32_t triangle;
};

}  // namespace

std::vector<FacePlane> OutwardFacePlanes(const MeshGeometry& geometry) {
    const std::uint32_t triangles = geometry.indexCount / 3;
    if (triangles == 0) return {};

    // Each vertex named by its place: the first vertex at the same position.
    std::vector<std::uint32_t> order(geometry.vertexCount);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return PositionOf(geometry.vertices[a]) < PositionOf(geometry.vertices[b]);
    });
    std::vector<std::uint32_t> place(geometry.vertexCount);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool same =
            i > 0 && PositionOf(geometry.vertices[order[i]]) == PositionOf(geometry.vertices[order[i - 1]]);
        // The entry before in sorted order already has its place, so a whole run takes the name of
        // its first entry: vertices 4 and 7 at one spot, sorted as 7, 4, are both named 7.
        place[order[i]] = same ? place[order[i - 1]] : order[i];
    }

    std::vector<Edge> edges;
    edges.reserve(static_cast<std::size_t>(triangles) * 3);
    for (std::uint32_t t = 0; t < triangles; ++t) {
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t from = place[geometry.indices[3 * t + k]];
            const std::uint64_t to = place[geometry.indices[3 * t + (k + 1) % 3]];
            // The ends are held in 64 bits so that the shift keeps them whole: an edge from 2 to 5
            // gets the key 2 * 2^32 + 5.
            edges.push_back({from << 32 | to, t});
        }
    }
    const auto byKey = [](const Edge& a, const Edge& b) { return a.key < b.key; };

    // A part is closed when each of its edges runs as often one way as the other.
    std::sort(edges.begin(), edges.end(), byKey);
    std::vector<bool> open(triangles, false);
    for (auto run = edges.begin(); run != edges.end();) {
        const auto end = std::upper_bound(run, edges.end(), *run, byKey);
        // Swapping the halves of the key turns 2 to 5 into 5 to 2. The triangle number is a
        // filler, since byKey ignores it.
        const Edge reverse{run->key << 32 | run->key >> 32, 0};
        const auto back = std::equal_range(edges.begin(), edges.end(), reverse, byKey);
        // With two edges one way and one back, this run marks its two triangles, and the opposite
        // run marks the third when its turn comes.
        if (back.second - back.first != end - run) {
            for (auto e = run; e != end; ++e) open[e->triangle] = true;
        }
        run = end;
    }

    // Triangles that meet at an edge, whichever way they run it, are one part.
    for (Edge& e : edges) {
        const std::uint64_t from = e.key >> 32, to = e.key & 0xFFFFFFFFu;
        e.key = std::min(from, to) << 32 | std::max(from, to);
    }
    std::sort(edges.begin(), edges.end(), byKey);
    std::vector<std::uint32_t> parent(triangles);
    std::iota(parent.begin(), parent.end(), 0u);
    for (std::size_t i = 1; i < edges.size(); ++i) {
        // Equal keys are adjacent after the sort, so linking each edge to the one before joins all
        // triangles on that edge, even more than two.
        if (edges[i].key == edges[i - 1].key)
            parent[Root(parent, edges[i].triangle)] = Root(parent, edges[i - 1].triangle);
    }

    // The volume each part winds round: positive when its triangles turn
    // clockwise seen from outside (their cross products point out).
    std::vector<double> volume(triangles, 0.0);
    std::vector<double> magnitude(triangles, 0.0);
    std::vector<bool> partOpen(triangles, false);
    const auto corner = [&](std::uint32_t t, int k) {
        return geometry.vertices[geometry.indices[3 * t + k]];
    };
    for (std::uint32_t t = 0; t < triangles; ++t) {
        const Point a = PointOf(corner(t, 0)), b = PointOf(corner(t, 1)), c = PointOf(corner(t, 2));
        const double cx = b.y * c.z - b.z * c.y;
        const double cy = b.z * c.x - b.x * c.z;
        const double cz = b.x * c.y - b.y * c.x;
        // This is six times the signed volume of the tetrahedron between the triangle and the
        // origin. Corners (1,0,0), (0,1,0), (0,0,1) give 1. Over a closed surface the parts
        // outside the solid cancel.
        const double term = a.x * cx + a.y * cy + a.z * cz;
        const std::uint32_t root = Root(parent, t);
        volume[root] += term;
        magnitude[root] += std::fabs(term);
        if (open[t]) partOpen[root] = true;
    }

    std::vector<FacePlane> planes(triangles);
    bool any = false;
    constexpr FacePlane kAlwaysShows{0.0f, 0.0f, 0.0f, -std::numeric_limits<float>::infinity()};
    for (std::uint32_t t = 0; t < triangles; ++t) {
        const std::uint32_t root = Root(parent, t);
        const Point a = PointOf(corner(t, 0)), b = PointOf(corner(t, 1)), c = PointOf(corner(t, 2));
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A part that winds round no volume (a sheet drawn from both sides)
        // hides nothing.
        if (partOpen[root] || std::fabs(volume[root]) <= 1e-9 * magnitude[root] || length == 0.0) {
            planes[t] = kAlwaysShows;
            continue;
        }
        // A negative volume means the part is wound inwards, so all its normals are flipped.
        const double sign = volume[root] > 0.0 ? 1.0 : -1.0;
        nx *= sign / length;
        ny *= sign / length;
        nz *= sign / length;
        planes[t] = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz),
                     static_cast<float>(nx * a.x + ny * a.y + nz * a.z)};
        any = true;
    }
    if (!any) return {};
    return planes;
}

}  // namespace platform
