#pragma once
// MeshCollider: the triangles of a CollisionMesh (object-local, scaled by the object's scale), or
// with convex set their convex hull. A triangle mesh is for static and kinematic colliders; on a
// dynamic body the hull is used. Replacing the mesh (SetSharedMesh with a new one) rebuilds the
// shape, as the car body's damage does. Without a mesh the collider is inert. See Collider.h for
// ownership and threading.

#include "host/physics/Collider.h"
#include "host/physics/CollisionMesh.h"

#include <span>

namespace host
{

class MeshCollider final : public ColliderOf<MeshCollider>
{
public:
    const CollisionMeshRef& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(CollisionMeshRef mesh);
    // Moves the hull's points to vertices in place when the mesh is refittable and convex (same
    // count, collider space): no allocation, no new shape; SharedMesh() stays the mesh it was built
    // from. False when that cannot be done (not in a scene, not refittable, other count).
    [[nodiscard]] bool RefitVertices(std::span<const Vector3> vertices);
    // How many refits took effect (a rebuilt mesh starts again at 0).
    int RefitCount() const { return m_refits; }
    bool Convex() const { return m_convex; }
    void SetConvex(bool convex);

protected:
    bool Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const override;
    Vector3 LocalCenter() const override { return {}; }

private:
    CollisionMeshRef m_mesh;
    int m_refits = 0;
    bool m_convex = false;
};

} // namespace host
