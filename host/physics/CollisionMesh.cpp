#include "host/physics/CollisionMesh.h"

#include "host/core/math/Mathf.h"

namespace host
{

bool CollisionMesh::IsValid() const
{
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0)
        return false;
    for (const Vector3& v : vertices)
        if (!Mathf::IsFinite(v.x) || !Mathf::IsFinite(v.y) || !Mathf::IsFinite(v.z))
            return false;
    for (std::uint32_t index : indices)
        if (index >= vertices.size())
            return false;
    return true;
}

Bounds CollisionMesh::LocalBounds() const
{
    if (vertices.empty())
        return {};
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices)
    {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

} // namespace host
