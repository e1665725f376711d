#include "host/render/gl/GlViewFrustum.h"

#include <cmath>

namespace host::gl
{

ViewFrustum::ViewFrustum(const Matrix4x4& viewProjection)
{
    // Gribb and Hartmann: each plane is the last row plus or minus one of the first three.
    const Vector4 r0 = viewProjection.GetRow(0);
    const Vector4 r1 = viewProjection.GetRow(1);
    const Vector4 r2 = viewProjection.GetRow(2);
    const Vector4 r3 = viewProjection.GetRow(3);
    m_planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool ViewFrustum::Visible(const Bounds& local, const Matrix4x4& localToWorld) const
{
    const Vector3 center = localToWorld.MultiplyPoint3x4(local.center);
    // The world box around the turned box: each world axis gathers |M| times the local extents.
    const Vector3 e = local.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
    {
        const float v = std::fabs(localToWorld.At(row, 0)) * e.x + std::fabs(localToWorld.At(row, 1)) * e.y +
                        std::fabs(localToWorld.At(row, 2)) * e.z;
        (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = v;
    }
    for (const Vector4& p : m_planes)
    {
        const float distance = p.x * center.x + p.y * center.y + p.z * center.z + p.w;
        const float radius = std::fabs(p.x) * extents.x + std::fabs(p.y) * extents.y + std::fabs(p.z) * extents.z;
        if (distance + radius < 0.0f)
            return false;
    }
    return true;
}

} // namespace host::gl
