// Which triangles of a mesh may be left out when they face away from the
// eye without changing the picture: those of a closed surface, seen from
// outside it, hide behind its own faces that turn towards the eye.
#pragma once

#include <vector>

#include "graphics_device.h"

namespace platform {

// The plane of one triangle, its normal pointing out of the solid the
// triangle bounds: a point p lies in front when n . p > d. A triangle that
// may always show has a plane every point lies in front of (d = -infinity).
struct FacePlane {
    float nx, ny, nz, d;
};

// One plane per triangle of the index array, in order. The triangles are
// parted by the edges they share; a part whose every edge is met once in
// each direction is closed and wound one way round a volume, and its
// triangles get their outward planes (whichever way it is wound). The
// triangles of every other part may always show. Edges are matched by the
// positions of their ends, so faces need not share vertices. Empty when no
// triangle is in a closed part.
std::vector<FacePlane> OutwardFacePlanes(const MeshGeometry& geometry);

// Whether the triangle faces away from a point seen from which it can only
// be hidden, with a margin that keeps triangles seen edge on.
inline bool FacesAwayFrom(const FacePlane& plane, float x, float y, float z) {
    const float side = plane.nx * x + plane.ny * y + plane.nz * z - plane.d;
    const float scale = 1.0f + (plane.d < 0 ? -plane.d : plane.d);
    return side < -1e-4f * scale;
}

}  // namespace platform
