/*
 * Builds transform matrices and applies them to points. Because points are rows, a translation
 * sits in row 3, and each of the first three rows is where one axis ends up. The simple builders
 * overwrite cells of the identity, and the yaw-pitch-roll matrix is a product of three of them.
 * Vec3TransformCoord carries out the divide by w that the perspective matrix prepares.
 */
#include "matrix_math.h"

#include <cmath>

namespace platform {
namespace {

Vector3 Sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

Matrix MatrixIdentity() { return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
    // Built in a local, so the result may be assigned to either operand.
    Matrix r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

Matrix MatrixTranslation(float x, float y, float z) {
    Matrix r = MatrixIdentity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix MatrixScaling(float x, float y, float z) {
    Matrix r = MatrixIdentity();
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

// Angles are in radians. A quarter turn makes row 1 (0, 0, 1), so +y goes to +z.
Matrix MatrixRotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r = MatrixIdentity();
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

// The minus sign is in the upper row here, unlike the x and z rotations: a quarter turn makes row
// 2 (1, 0, 0), so +z goes to +x.
Matrix MatrixRotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r = MatrixIdentity();
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix MatrixRotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r = MatrixIdentity();
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    return MatrixMultiply(MatrixMultiply(MatrixRotationZ(roll), MatrixRotationX(pitch)),
                          MatrixRotationY(yaw));
}

// The order of the cross products sets the handedness: up (0, 1, 0) and zaxis (0, 0, 1) give xaxis
// (1, 0, 0). When up is parallel to the view direction, or eye equals at, xaxis and yaxis become
// zero and the matrix flattens what it transforms.
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
    const Vector3 zaxis = Vec3Normalize(Sub(at, eye));
    const Vector3 xaxis = Vec3Normalize(Cross(up, zaxis));
    const Vector3 yaxis = Cross(zaxis, xaxis);
    // The axes stand in columns, so a row vector is dotted with each; the last row moves eye to
    // the origin.
    return {{{xaxis.x, yaxis.x, zaxis.x, 0},
             {xaxis.y, yaxis.y, zaxis.y, 0},
             {xaxis.z, yaxis.z, zaxis.z, 0},
             {-Dot(xaxis, eye), -Dot(yaxis, eye), -Dot(zaxis, eye), 1}}};
}

// Depth runs from 0 at zNear to 1 at zFar. With 1 and 5, q is 1.25: z = 1 gives 1.25 - 1.25 = 0,
// and z = 5 gives (6.25 - 1.25) / 5 = 1. The 1 in row 2 copies z into w for that divide. aspect
// must not be zero, and zNear and zFar must differ.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    const float q = zFar / (zFar - zNear);
    return {{{xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, q, 1}, {0, 0, -zNear * q, 0}}};
}

Vector3 Vec3Normalize(const Vector3& v) {
    const float length = std::sqrt(Dot(v, v));
    if (length == 0.0f) return {0, 0, 0};
    return {v.x / length, v.y / length, v.z / length};
}

Vector3 Vec3TransformCoord(const Vector3& p, const Matrix& m) {
    const float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
    const float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
    const float z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
    const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
    // With w at zero there is nothing to divide by, so the undivided coordinates are returned.
    if (w == 0.0f) return {x, y, z};
    return {x / w, y / w, z / w};
}

}  // namespace platform
