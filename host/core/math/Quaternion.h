#pragma once
// Quaternion: a rotation as a unit quaternion of 32-bit floats (x, y, z = axis * sin(angle/2), w =
// cos(angle/2)). Value type, safe from any thread. Angles are in degrees.
//
// Conventions (docs/conventions.md): left-handed space, x right, y up, z forward. A positive angle
// about an axis turns by the left-hand rule, so AngleAxis(90, Up) * Forward == Right. Euler angles
// (x, y, z) rotate about z first, then x, then y, each about the fixed parent axes:
// Euler(x, y, z) == Euler(0, y, 0) * Euler(x, 0, 0) * Euler(0, 0, z). EulerAngles() reads back angles in
// [0, 360); at the gimbal (x = 90 or 270) the z angle reads back as 0 and y carries the whole turn.

#include "host/core/math/Mathf.h"
#include "host/core/math/Vector3.h"

namespace host
{

struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Exact comparison of the four components; q and -q are the same rotation but compare unequal.
    // Use Angle(a, b) to compare rotations.
    constexpr bool operator==(const Quaternion&) const = default;

    // Unit-length copy; identity for a ~zero quaternion.
    Quaternion Normalized() const
    {
        const float sqrLen = x * x + y * y + z * z + w * w;
        if (sqrLen < 1e-30f)
        {
            return Identity();
        }
        const float inv = 1.0f / Mathf::Sqrt(sqrLen);
        return {x * inv, y * inv, z * inv, w * inv};
    }
    void Normalize() { *this = Normalized(); }

    // (x, y, z) in degrees, each in [0, 360).
    Vector3 EulerAngles() const;

    // Angle (degrees, 0..360) and unit axis of this rotation; identity gives 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    static constexpr float Dot(Quaternion a, Quaternion b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Degrees (z, then x, then y about the parent axes).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Turn of the given angle (degrees) about axis (need not be unit); identity for a ~zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    // Rotation whose forward (z) is along forward and whose up is as close to up as possible.
    // Identity for a ~zero forward; when forward is parallel to up, the shortest turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking direction from to direction to; opposite vectors turn 180 degrees about
    // a perpendicular axis; identity if either is ~zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t)
    {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component lerp along the shorter arc, normalised; t clamped to [0, 1]. Cheaper than Slerp.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);

    // Angle between two rotations (degrees, 0..180).
    static float Angle(Quaternion a, Quaternion b);
    // Inverse rotation (conjugate over squared length, so it also undoes a not-quite-unit quaternion).
    static Quaternion Inverse(Quaternion q);
    // Turns from towards to by at most maxDegreesDelta (degrees); a negative delta turns away.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quaternion operator*(Quaternion a, Quaternion b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v)
{
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

} // namespace host
