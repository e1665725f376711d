/*
 * Does four-component float arithmetic inline and by value, treating w exactly like x, y and z in
 * sums, products, lengths and interpolation. The compound assignments store the result of the
 * matching binary operator. Vector3 values enter through the constructor that adds a w and leave
 * through Xyz().
 */
#pragma once
// Vector4: four 32-bit floats; shader parameters, homogeneous points and colours handled as vectors.
// Value type, safe from any thread.

#include "host/core/math/Mathf.h"
#include "host/core/math/Vector3.h"

namespace host
{

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // For homogeneous coordinates, pass w = 1 for a point and w = 0 for a direction, which a
    // translation must not move.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Drops w without dividing by it, so a projected point needs its perspective divide done
    // separately.
    constexpr Vector3 Xyz() const { return {x, y, z}; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Exact comparison of all four components; a vector holding a NaN is unequal even to itself.
    constexpr bool operator==(const Vector4&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    Vector4 Normalized() const
    {
        const float mag = Magnitude();
        // w counts towards the length: (3, 0, 0, 4) has length 5 and gives (0.6, 0, 0, 0.8).
        return mag < kNormalizeEpsilon ? Zero() : *this / mag;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t)
    {
        // Clamping t keeps the blend between a and b; use LerpUnclamped to extrapolate.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

constexpr Vector4 operator*(float s, Vector4 v)
{
    return v * s;
}

} // namespace host
