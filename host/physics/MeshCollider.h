#pragma once
// MeshCollider: the triangles of a CollisionMesh (object-local, scaled by the object's scale), or
// with convex set their convex hull. A triangle mesh is for static and kinematic colliders; on a
// dynamic body the hull is used. Replacing the mesh (SetSharedMesh with a new one) rebuilds the
// shape, as the car body's damage does. Without a mesh the collider is inert. See Collider.h for
// ownership and threading.

#include "host/physics/Collider.h"
#include "host/physics/CollisionMesh.h"

namespace host
{

class MeshCollider final : public ColliderOf<MeshCollider>
{
public:
    const CollisionMeshRef& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(CollisionMeshRef mesh);
    bool Convex() const { return m_convex; }
    void SetConvex(bool convex);

protected:
    bool Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const override;
    Vector3 LocalCenter() const override { return {}; }

private:
    CollisionMeshRef m_mesh;
    bool m_convex = false;
};

} // namespace host
