#pragma once
// Vector3: a 3D vector of 32-bit floats; positions (m), velocities (m/s), directions, Euler angles (degrees).
// Value type, safe from any thread. Space is left-handed: x right, y up, z forward (docs/conventions.md),
// so Cross(Right, Up) == Forward. Normalising a vector shorter than kNormalizeEpsilon gives zero.

#include "host/core/math/Mathf.h"

#include <cassert>

namespace host
{

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison: use Distance with a tolerance when values come out of arithmetic.
    constexpr bool operator==(const Vector3&) const = default;

    // 0 -> x, 1 -> y, 2 -> z.
    constexpr float& operator[](int i)
    {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const
    {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    Vector3 Normalized() const
    {
        const float mag = Magnitude();
        return mag < kNormalizeEpsilon ? Zero() : *this / mag;
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    // Moves current towards target by at most maxDistanceDelta (units); never overshoots.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
    {
        const Vector3 diff = target - current;
        const float sqrDist = diff.SqrMagnitude();
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        {
            return target;
        }
        return current + diff / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
    }

    // Component of v along onNormal (which need not be unit length); zero for a ~zero normal.
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        const float sqrLen = Dot(onNormal, onNormal);
        if (sqrLen < kNormalizeEpsilon * kNormalizeEpsilon)
        {
            return Zero();
        }
        return onNormal * (Dot(v, onNormal) / sqrLen);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

    // Unsigned angle between a and b (degrees, 0..180); 0 when either is shorter than kNormalizeEpsilon.
    // atan2 of |a x b| and a . b keeps small angles accurate where acos of the dot would not.
    static float Angle(Vector3 a, Vector3 b)
    {
        if (a.SqrMagnitude() < kNormalizeEpsilon * kNormalizeEpsilon ||
            b.SqrMagnitude() < kNormalizeEpsilon * kNormalizeEpsilon)
        {
            return 0.0f;
        }
        return Mathf::Atan2(Cross(a, b).Magnitude(), Dot(a, b)) * Mathf::Rad2Deg;
    }
    // Angle from a to b (degrees, -180..180), positive when a x b points along axis.
    static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis)
    {
        return Angle(a, b) * Mathf::Sign(Dot(axis, Cross(a, b)));
    }

    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    // Mirror of direction about the plane with the given (unit) normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal)
    {
        return direction - normal * (2.0f * Dot(normal, direction));
    }

    // Spherical interpolation: the direction turns from a to b at a steady rate while the length goes
    // linearly. t is clamped to [0, 1]. Opposite vectors turn about an arbitrary perpendicular axis.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);

    // A unit vector perpendicular to v (any one; stable choice). Zero for a ~zero v.
    static Vector3 AnyPerpendicular(Vector3 v);
};

constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}

} // namespace host
