#include "host/core/math/Quaternion.h"

#include <cmath>

namespace host
{
namespace
{

struct Quatd
{
    double x, y, z, w;
};

Quatd Normalise(Quaternion q)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-30)
    {
        return {0.0, 0.0, 0.0, 1.0};
    }
    return {x / len, y / len, z / len, w / len};
}

// Quaternion of a rotation matrix with orthonormal columns (Shepperd's method: pick the largest of
// the four candidate divisors so the result stays accurate for every rotation).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward)
{
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    if (trace > 0.0)
    {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    }
    else if (m00 > m11 && m00 > m22)
    {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    }
    else if (m11 > m22)
    {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    }
    else
    {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                      static_cast<float>(w))
        .Normalized();
}

// Degrees in [0, 360); the float conversion can land on 360 itself, and -0 must not leak out.
float WrapDegrees(double radians)
{
    float deg = static_cast<float>(radians * (180.0 / 3.14159265358979323846));
    if (deg < 0.0f)
    {
        deg += 360.0f;
    }
    if (deg >= 360.0f)
    {
        deg -= 360.0f;
    }
    return deg == 0.0f ? 0.0f : deg;
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero())
    {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z)
{
    // Composed directly from the three half-angle turns: q = qy * qx * qz.
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
    const Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
    const Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    // R = Ry(b) * Rx(a) * Rz(c) has R12 = -sin a, (R02, R22) = cos a (sin b, cos b) and
    // (R10, R11) = cos a (sin c, cos c). Worked in double so that near the gimbal the small cos a
    // still leaves accurate b and c. Below 1e-6 (0.00006 degrees from the pole, about the noise of a
    // float quaternion) b and c are noise, and folding the turn into y costs under 3e-6 rad.
    const Quatd q = Normalise(*this);
    const double r02 = 2.0 * (q.x * q.z + q.y * q.w);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double r10 = 2.0 * (q.x * q.y + q.z * q.w);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double r12 = 2.0 * (q.y * q.z - q.x * q.w);
    const double cosA = std::sqrt(r10 * r10 + r11 * r11);
    const double a = std::atan2(-r12, cosA);
    double b, c;
    if (cosA > 1e-6)
    {
        b = std::atan2(r02, r22);
        c = std::atan2(r10, r11);
    }
    else
    {
        // Gimbal: z and y turn about the same line, so give the whole turn to y. With c = 0,
        // R00 = cos b and R20 = -sin b.
        const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
        const double r20 = 2.0 * (q.x * q.z - q.y * q.w);
        b = std::atan2(-r20, r00);
        c = 0.0;
    }
    return {WrapDegrees(a), WrapDegrees(b), WrapDegrees(c)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    const Quatd q = Normalise(*this);
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-12)
    {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    degrees = static_cast<float>(2.0 * std::atan2(s, q.w) * (180.0 / 3.14159265358979323846));
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
    {
        return Identity();
    }
    const Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f)
    {
        // Looking along up (or up is zero): no roll can be read off up, so take the shortest turn.
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 right = r.Normalized();
    const Vector3 trueUp = Vector3::Cross(f, right);
    return FromBasis(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero())
    {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f)
    {
        const Vector3 axis = Vector3::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a . b) normalised is the turn by the angle between them.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    const Quatd qa = Normalise(a);
    Quatd qb = Normalise(b);
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (d < 0.0)
    {
        // q and -q are the same rotation; flipping takes the shorter way round.
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    if (d > 0.99999)
    {
        wa = 1.0 - t;
        wb = t;
    }
    else
    {
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(static_cast<float>(wa * qa.x + wb * qb.x), static_cast<float>(wa * qa.y + wb * qb.y),
                      static_cast<float>(wa * qa.z + wb * qb.z), static_cast<float>(wa * qa.w + wb * qb.w))
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // Angle of the relative turn conj(a) * b from atan2 of its vector and scalar parts: accurate for
    // tiny angles and indifferent to the inputs' lengths.
    const double ax = -a.x, ay = -a.y, az = -a.z, aw = a.w;
    const double rx = aw * b.x + ax * b.w + ay * b.z - az * b.y;
    const double ry = aw * b.y - ax * b.z + ay * b.w + az * b.x;
    const double rz = aw * b.z + ax * b.y - ay * b.x + az * b.w;
    const double rw = aw * b.w - ax * b.x - ay * b.y - az * b.z;
    const double s = std::sqrt(rx * rx + ry * ry + rz * rz);
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(rw)) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float sqrLen = Dot(q, q);
    if (sqrLen < Mathf::Epsilon)
    {
        return Identity();
    }
    return {-q.x / sqrLen, -q.y / sqrLen, -q.z / sqrLen, q.w / sqrLen};
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
    {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

} // namespace host
