#pragma once
// Matrix4x4: a 4x4 matrix of 32-bit floats, column-major (m[col * 4 + row]) as OpenGL expects.
// Value type, safe from any thread. Points are column vectors: M * p, so (A * B) * p == A * (B * p).
// Space is left-handed, x right, y up, z forward (docs/conventions.md); views look down +z.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/core/math/Vector4.h"

namespace host
{

struct Matrix4x4
{
    float m[16] = {};

    static constexpr Matrix4x4 Identity()
    {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 Zero() { return {}; }

    constexpr float& At(int row, int col) { return m[col * 4 + row]; }
    constexpr float At(int row, int col) const { return m[col * 4 + row]; }
    constexpr Vector4 GetColumn(int col) const
    {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vector4 v)
    {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    // Translation part (m).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    bool operator==(const Matrix4x4& o) const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;

    // Full transform with the perspective divide (w != 1 after a projection).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the bottom row); the fast path for object transforms.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction transform: no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    // General inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    float Determinant() const;

    // Translation (m), rotation and scale applied as scale first, then rotation, then translation.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 position)
    {
        return TRS(position, Quaternion::Identity(), Vector3::One());
    }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::Zero(), rotation, Vector3::One()); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::Zero(), Quaternion::Identity(), scale); }

    // Projection from view space (looking down +z, y up) to GL clip space: after the divide, z = zNear
    // lands on -1 and z = zFar on +1; x and y keep their directions. fovY in degrees, distances in m.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the box [left, right] x [bottom, top] x [zNear, zFar] to GL clip space
    // (z = zNear to -1, z = zFar to +1).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // View matrix of a camera at eye looking at target: world to view space with the target on +z.
    // It is the inverse of TRS(eye, LookRotation(target - eye, up), One).
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
};

} // namespace host
