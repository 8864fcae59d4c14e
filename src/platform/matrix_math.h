// Matrices and vectors as the game uses them: left-handed, row vectors (a
// point p goes to p * M), so the product A * B applies A first.
#pragma once

#include "graphics_device.h"

namespace platform {

Matrix MatrixIdentity();
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationX(float angle);
Matrix MatrixRotationY(float angle);
Matrix MatrixRotationZ(float angle);
// Roll about z first, then pitch about x, then yaw about y.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

// The vector scaled to length 1; the zero vector stays zero.
Vector3 Vec3Normalize(const Vector3& v);
// p * M for the point p (w = 1), divided by the resulting w.
Vector3 Vec3TransformCoord(const Vector3& p, const Matrix& m);

}  // namespace platform
