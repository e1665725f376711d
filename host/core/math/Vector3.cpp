#include "host/core/math/Vector3.h"

namespace host
{

Vector3 Vector3::AnyPerpendicular(Vector3 v)
{
    const Vector3 n = v.Normalized();
    if (n == Zero())
    {
        return Zero();
    }
    // Cross with the world axis least aligned with v, so the result never degenerates.
    const Vector3 other = Mathf::Abs(n.x) < 0.9f ? Right() : Up();
    return Cross(n, other).Normalized();
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t)
{
    const float lenA = a.Magnitude();
    const float lenB = b.Magnitude();
    if (lenA < kNormalizeEpsilon || lenB < kNormalizeEpsilon)
    {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lenA;
    const Vector3 dirB = b / lenB;
    const float length = Mathf::LerpUnclamped(lenA, lenB, t);

    const Vector3 cross = Cross(dirA, dirB);
    const float sinAngle = cross.Magnitude();
    const float cosAngle = Dot(dirA, dirB);
    Vector3 axis;
    if (sinAngle > 1e-6f)
    {
        axis = cross / sinAngle;
    }
    else if (cosAngle > 0.0f)
    {
        // Same direction: only the length changes.
        return dirA * length;
    }
    else
    {
        axis = AnyPerpendicular(dirA);
    }
    const float angle = Mathf::Atan2(sinAngle, cosAngle) * t;
    // Rodrigues' rotation of dirA about an axis perpendicular to it.
    const Vector3 dir = dirA * Mathf::Cos(angle) + Cross(axis, dirA) * Mathf::Sin(angle);
    return dir * length;
}

} // namespace host
