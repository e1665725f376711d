/*
 * Does two-component float arithmetic entirely inline, passing vectors by value. The compound
 * assignments and Normalize() reuse the matching value-returning operation and store its result,
 * so a formula is changed in one place. Length work starts from SqrMagnitude(), and a square root
 * is taken just where a real length or direction is needed.
 */
#pragma once
// Vector2: a 2D vector of 32-bit floats (screen and UI positions, stick axes, texture coordinates).
// Value type, safe from any thread. Normalising a vector shorter than kNormalizeEpsilon gives zero,
// as in docs/conventions.md.

#include "host/core/math/Mathf.h"

namespace host
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    // Compared with the length itself, not with the squared length.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Has no zero check of its own, so Normalized() and MoveTowards() test the length before they
    // divide.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison: use Distance with a tolerance when values come out of arithmetic.
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    Vector2 Normalized() const
    {
        const float mag = Magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8).
        return mag < kNormalizeEpsilon ? Zero() : *this / mag;
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t outside [0, 1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Moves current towards target by at most maxDistanceDelta (units).
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
    {
        const Vector2 diff = target - current;
        const float sqrDist = diff.SqrMagnitude();
        // Comparing squares avoids a root on arrival. The zero test keeps the division below from
        // being 0 / 0, and the sign test is needed because squaring hides a negative delta, which
        // moves current away from target.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        {
            return target;
        }
        // From (0, 0) to (6, 8) with a delta of 5, the distance is 10, the direction (0.6, 0.8)
        // and the result (3, 4).
        return current + diff / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength)
    {
        // A vector within the limit comes back unchanged; (6, 8) with a limit of 5 becomes (3, 4).
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
};

constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

} // namespace host
