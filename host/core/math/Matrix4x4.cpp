/*
 * Multiplies, inverts and builds 4x4 float matrices. Results go into a fresh matrix, so operands
 * are left unchanged. Determinant and Inverse share one double-precision helper, Adjugate. The
 * builders TRS, Perspective, Ortho and LookAt start from the all-zero default and write only the
 * entries that can be non-zero. Chained as projection * LookAt * TRS, their matrices carry a local
 * point to clip space, and MultiplyPoint finishes with the divide by w.
 */
#include "host/core/math/Matrix4x4.h"

#include <cmath>

namespace host
{

// Exact comparison without tolerance: 0 equals -0, and a matrix holding a NaN differs even from
// itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const
{
    for (int i = 0; i < 16; ++i)
    {
        if (m[i] != o.m[i])
        {
            return false;
        }
    }
    return true;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    // A separate result keeps a = a * b correct, since every entry still needs the original row
    // and column.
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
    {
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += At(row, k) * o.At(k, col);
            }
            r.At(row, col) = sum;
        }
    }
    return r;
}

// Sums the four columns weighted by x, y, z and w, so w = 1 adds the translation in m[12] to m[14]
// and w = 0 drops it.
Vector4 Matrix4x4::operator*(Vector4 v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 r = *this * Vector4(p, 1.0f);
    // A point on the camera plane has w = 0: leave it undivided rather than produce infinities.
    if (r.w == 0.0f)
    {
        return r.Xyz();
    }
    // The divide loses the sign of w. A caller that must tell points in front of the camera from
    // those behind it needs the Vector4 product instead.
    return r.Xyz() / r.w;
}

// Agrees with MultiplyPoint only while the bottom row is (0, 0, 0, 1), as TRS, Ortho and LookAt
// leave it; a Perspective matrix needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Scale still applies, so a unit direction may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            r.At(col, row) = At(row, col);
        }
    }
    return r;
}

namespace
{

// Cofactors of a 4x4 matrix through its 2x2 sub-determinants (worked in double: a transform with
// large translations and small scales loses too much in float).
struct Cofactors
{
    // Already transposed, so M * c = det * identity and Inverse only has to divide by det.
    double c[16]; // adjugate, column-major like the matrix
    double det;
};

Cofactors Adjugate(const float* mf)
{
    double a[16];
    for (int i = 0; i < 16; ++i)
    {
        a[i] = mf[i];
    }
    // a[col * 4 + row]; name entries by (row, col).
    auto e = [&](int row, int col) { return a[col * 4 + row]; };
    // s0 to s5 are the 2x2 determinants of rows 0 and 1, c0 to c5 those of rows 2 and 3. Equal
    // numbers use the same column pair: 0 is columns (0, 1), 1 is (0, 2), 2 is (0, 3), 3 is (1,
    // 2), 4 is (1, 3), 5 is (2, 3).
    const double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    const double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    const double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    const double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    const double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    const double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    const double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    const double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    const double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    const double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    const double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    const double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);

    Cofactors r{};
    // Laplace expansion over row pairs: each s is multiplied by the c of the two remaining
    // columns, so the indices add up to 5.
    r.det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    auto set = [&](int row, int col, double v) { r.c[col * 4 + row] = v; };
    set(0, 0, e(1, 1) * c5 - e(1, 2) * c4 + e(1, 3) * c3);
    set(0, 1, -e(0, 1) * c5 + e(0, 2) * c4 - e(0, 3) * c3);
    set(0, 2, e(3, 1) * s5 - e(3, 2) * s4 + e(3, 3) * s3);
    set(0, 3, -e(2, 1) * s5 + e(2, 2) * s4 - e(2, 3) * s3);
    set(1, 0, -e(1, 0) * c5 + e(1, 2) * c2 - e(1, 3) * c1);
    set(1, 1, e(0, 0) * c5 - e(0, 2) * c2 + e(0, 3) * c1);
    set(1, 2, -e(3, 0) * s5 + e(3, 2) * s2 - e(3, 3) * s1);
    set(1, 3, e(2, 0) * s5 - e(2, 2) * s2 + e(2, 3) * s1);
    set(2, 0, e(1, 0) * c4 - e(1, 1) * c2 + e(1, 3) * c0);
    set(2, 1, -e(0, 0) * c4 + e(0, 1) * c2 - e(0, 3) * c0);
    set(2, 2, e(3, 0) * s4 - e(3, 1) * s2 + e(3, 3) * s0);
    set(2, 3, -e(2, 0) * s4 + e(2, 1) * s2 - e(2, 3) * s0);
    set(3, 0, -e(1, 0) * c3 + e(1, 1) * c1 - e(1, 2) * c0);
    set(3, 1, e(0, 0) * c3 - e(0, 1) * c1 + e(0, 2) * c0);
    set(3, 2, -e(3, 0) * s3 + e(3, 1) * s1 - e(3, 2) * s0);
    set(3, 3, e(2, 0) * s3 - e(2, 1) * s1 + e(2, 2) * s0);
    return r;
}

} // namespace

float Matrix4x4::Determinant() const
{
    // Narrowing can underflow: a uniform scale of 1e-16 has determinant 1e-48, which becomes 0
    // here, although Inverse tests the double and still inverts it.
    return static_cast<float>(Adjugate(m).det);
}

Matrix4x4 Matrix4x4::Inverse() const
{
    const Cofactors adj = Adjugate(m);
    Matrix4x4 r;
    // Only an exact zero or a non-finite determinant is rejected; a nearly singular matrix goes
    // through and yields very large entries.
    if (adj.det == 0.0 || !std::isfinite(adj.det))
    {
        return r;
    }
    const double inv = 1.0 / adj.det;
    for (int i = 0; i < 16; ++i)
    {
        r.m[i] = static_cast<float>(adj.c[i] * inv);
    }
    return r;
}

// The rotation must have unit length, because it is not normalised here and any other length
// distorts the axes.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    const Quaternion q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is a rotated axis times its own scale, which is what applies scale before
    // rotation. For 90 degrees about y, yy = wy = 0.5, so the third column is (1, 0, 0) * scale.z:
    // local forward turns to +x.
    r.At(0, 0) = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.At(1, 0) = 2.0f * (xy + wz) * scale.x;
    r.At(2, 0) = 2.0f * (xz - wy) * scale.x;
    r.At(0, 1) = 2.0f * (xy - wz) * scale.y;
    r.At(1, 1) = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.At(2, 1) = 2.0f * (yz + wx) * scale.y;
    r.At(0, 2) = 2.0f * (xz + wy) * scale.z;
    r.At(1, 2) = 2.0f * (yz - wx) * scale.z;
    r.At(2, 2) = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    r.At(3, 3) = 1.0f;
    return r;
}

// Needs a non-zero aspect and zNear different from zFar, as both are divided by.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    const float f = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With zNear = 1 and zFar = 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z =
    // 3 gives 3 / 3 = 1.
    r.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r.At(3, 2) = 1.0f; // w = view z: things in front of the camera have positive w
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r;
    // Each axis is scaled to length 2 and then shifted. For left = 0 and right = 800 the scale is
    // 0.0025 and the offset -1, so x = 800 lands on 1. Opposite sides must differ.
    r.At(0, 0) = 2.0f / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(2, 2) = 2.0f / (zFar - zNear);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r.At(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up)
{
    const Quaternion rot = Quaternion::LookRotation(target - eye, up);
    const Vector3 right = rot * Vector3::Right();
    const Vector3 trueUp = rot * Vector3::Up();
    const Vector3 forward = rot * Vector3::Forward();
    // Inverse of a rigid transform: the rotation's transpose, and the eye moved back through it.
    Matrix4x4 r;
    // The camera axes fill rows, not columns, so each output coordinate is a dot product with one
    // axis.
    r.At(0, 0) = right.x;
    r.At(0, 1) = right.y;
    r.At(0, 2) = right.z;
    r.At(1, 0) = trueUp.x;
    r.At(1, 1) = trueUp.y;
    r.At(1, 2) = trueUp.z;
    r.At(2, 0) = forward.x;
    r.At(2, 1) = forward.y;
    r.At(2, 2) = forward.z;
    // These offsets send the eye to the origin. With the eye at (0, 0, -10) looking at the origin,
    // the z offset is 10, so the target lands at z = 10.
    r.At(0, 3) = -Vector3::Dot(right, eye);
    r.At(1, 3) = -Vector3::Dot(trueUp, eye);
    r.At(2, 3) = -Vector3::Dot(forward, eye);
    r.At(3, 3) = 1.0f;
    return r;
}

} // namespace host
