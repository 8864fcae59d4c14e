#include "platform/face_planes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::FacePlane;
using platform::MeshVertex;

// Triangles with their own three vertices each, as our model files give them.
struct Triangles {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Add(const float (&a)[3], const float (&b)[3], const float (&c)[3]) {
        for (const float* p : {a, b, c}) {
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back({p[0], p[1], p[2], 0, 1, 0, 0, 0});
        }
    }
    // A quad a b c d as two triangles, wound as given.
    void Quad(const float (&a)[3], const float (&b)[3], const float (&c)[3], const float (&d)[3]) {
        Add(a, b, c);
        Add(a, c, d);
    }
    // The cube from 0 to 1 shifted by x, every face clockwise seen from
    // outside (or from inside when inward); skip leaves one face out.
    void Cube(float x, bool inward = false, int skip = -1) {
        const float p[8][3] = {{x, 0, 0},     {x, 0, 1},     {x, 1, 0},     {x, 1, 1},
                               {x + 1, 0, 0}, {x + 1, 0, 1}, {x + 1, 1, 0}, {x + 1, 1, 1}};
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {2, 3, 7, 6},
                                 {0, 4, 5, 1}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (int f = 0; f < 6; ++f) {
            if (f == skip) continue;
            const int* q = faces[f];
            if (inward) {
                Quad(p[q[0]], p[q[3]], p[q[2]], p[q[1]]);
            } else {
                Quad(p[q[0]], p[q[1]], p[q[2]], p[q[3]]);
            }
        }
    }
    platform::MeshGeometry Geometry() const {
        return {vertices.data(), static_cast<std::uint32_t>(vertices.size()),
                indices.data(),  static_cast<std::uint32_t>(indices.size()),
                nullptr,         0};
    }
};

bool AlwaysShows(const FacePlane& plane) { return std::isinf(plane.d) && plane.d < 0; }

// The plane of the cube's triangle t points out of the cube, whose centre is c.
void ExpectOutward(const Triangles& mesh, const std::vector<FacePlane>& planes, std::size_t t, float cx) {
    const MeshVertex& a = mesh.vertices[mesh.indices[3 * t]];
    const FacePlane& plane = planes[t];
    EXPECT_NEAR(std::sqrt(plane.nx * plane.nx + plane.ny * plane.ny + plane.nz * plane.nz), 1.0f, 1e-5f);
    EXPECT_NEAR(plane.nx * a.x + plane.ny * a.y + plane.nz * a.z, plane.d, 1e-5f);
    EXPECT_LT(plane.nx * cx + plane.ny * 0.5f + plane.nz * 0.5f, plane.d) << t;  // the centre lies behind
}

TEST(FacePlanesTest, AClosedSolidGetsOutwardPlanesWhicheverWayItIsWound) {
    for (const bool inward : {false, true}) {
        Triangles mesh;
        mesh.Cube(0.0f, inward);
        const std::vector<FacePlane> planes = platform::OutwardFacePlanes(mesh.Geometry());
        ASSERT_EQ(planes.size(), 12u) << inward;
        for (std::size_t t = 0; t < planes.size(); ++t) ExpectOutward(mesh, planes, t, 0.5f);
    }
}

TEST(FacePlanesTest, OnlyClosedPartsHideTheirBackFaces) {
    Triangles mesh;
    mesh.Cube(0.0f);            // triangles 0-11: closed
    mesh.Cube(3.0f, false, 2);  // 12-21: open at the top
    mesh.Cube(6.0f, true);      // 22-33: closed, wound inwards
    const float a[3] = {9, 0, 0}, b[3] = {10, 0, 0}, c[3] = {10, 0, 1}, d[3] = {9, 0, 1};
    mesh.Quad(a, b, c, d);  // 34-37: a sheet drawn from both sides
    mesh.Quad(a, d, c, b);
    const std::vector<FacePlane> planes = platform::OutwardFacePlanes(mesh.Geometry());
    ASSERT_EQ(planes.size(), 38u);
    for (std::size_t t = 0; t < 12; ++t) ExpectOutward(mesh, planes, t, 0.5f);
    for (std::size_t t = 12; t < 22; ++t) EXPECT_TRUE(AlwaysShows(planes[t])) << t;
    for (std::size_t t = 22; t < 34; ++t) ExpectOutward(mesh, planes, t, 6.5f);
    for (std::size_t t = 34; t < 38; ++t) EXPECT_TRUE(AlwaysShows(planes[t])) << t;
}

TEST(FacePlanesTest, AMeshWithNoClosedPartGetsNoPlanes) {
    Triangles open;
    open.Cube(0.0f, false, 5);
    EXPECT_TRUE(platform::OutwardFacePlanes(open.Geometry()).empty());
    // One face wound the wrong way round: its edges run as its neighbours do.
    Triangles twisted;
    twisted.Cube(0.0f, false, 0);
    const float p0[3] = {0, 0, 0}, p1[3] = {0, 0, 1}, p2[3] = {0, 1, 0}, p3[3] = {0, 1, 1};
    twisted.Quad(p0, p2, p3, p1);  // the left face wound the wrong way round
    EXPECT_TRUE(platform::OutwardFacePlanes(twisted.Geometry()).empty());
    EXPECT_TRUE(platform::OutwardFacePlanes(Triangles{}.Geometry()).empty());
}

TEST(FacePlanesTest, AFaceIsLeftOutOnlyWhenTheEyeIsClearlyBehindIt) {
    const FacePlane top{0.0f, 1.0f, 0.0f, 1.0f};  // y = 1, facing up
    EXPECT_FALSE(platform::FacesAwayFrom(top, 0.0f, 300.0f, 0.0f));
    EXPECT_TRUE(platform::FacesAwayFrom(top, 0.0f, -300.0f, 0.0f));
    EXPECT_FALSE(platform::FacesAwayFrom(top, 50.0f, 1.0f, 20.0f));  // edge on
    EXPECT_FALSE(platform::FacesAwayFrom(top, 50.0f, 0.99999f, 20.0f));
    const FacePlane always{0.0f, 0.0f, 0.0f, -INFINITY};
    EXPECT_FALSE(platform::FacesAwayFrom(always, 0.0f, -300.0f, 0.0f));
}

}  // namespace
