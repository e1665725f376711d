// Box, sphere, capsule and mesh colliders: their shapes under the object's scale.

#include "host/core/math/Mathf.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/SphereCollider.h"

namespace host
{

namespace
{
Vector3 Abs(Vector3 v)
{
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}
// Signs are dropped before comparing: (-3, 1, 2) gives 3.
float Largest(Vector3 v)
{
    return Mathf::Max(Mathf::Abs(v.x), Mathf::Max(Mathf::Abs(v.y), Mathf::Abs(v.z)));
}
} // namespace

// Shape does not report the centre, yet a new centre has to be announced through ShapeChanged just
// like a new size.
void BoxCollider::SetCenter(Vector3 center)
{
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size)
{
    m_size = size;
    ShapeChanged();
}

// Mirrored scales and negative sizes still give positive extents: size (1, 2, 1) under scale (-2,
// 1, 3) becomes (2, 2, 3).
bool BoxCollider::Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const
{
    shape.type = ColliderShape::Box;
    shape.size = Vector3::Scale(Abs(m_size), Abs(lossyScale));
    return true;
}

void SphereCollider::SetCenter(Vector3 center)
{
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    m_radius = radius;
    ShapeChanged();
}

// A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, -3, 2) becomes
// 1.5.
bool SphereCollider::Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const
{
    shape.type = ColliderShape::Sphere;
    shape.radius = Mathf::Abs(m_radius) * Largest(lossyScale);
    return true;
}

void CapsuleCollider::SetCenter(Vector3 center)
{
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction)
{
    m_direction = direction;
    ShapeChanged();
}

bool CapsuleCollider::Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const
{
    const Vector3 s = Abs(lossyScale);
    const int axis = static_cast<int>(m_direction);
    const float along = s[axis];
    // The modulo wraps to the other two axes: for axis 2 they are 0 and 1. The larger one scales
    // the radius.
    const float across = Mathf::Max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    shape.type = ColliderShape::Capsule;
    shape.direction = m_direction;
    shape.radius = Mathf::Abs(m_radius) * across;
    // The height covers both round ends, so it never drops below the diameter. With radius 0.5,
    // height 2, along 1 and across 3, the radius is 1.5 and the height rises from 2 to 3.
    shape.height = Mathf::Max(Mathf::Abs(m_height) * along, 2.0f * shape.radius);
    return true;
}

void MeshCollider::SetSharedMesh(CollisionMeshRef mesh)
{
    m_mesh = std::move(mesh);
    // The count belongs to the previous mesh, so it starts again.
    m_refits = 0;
    ShapeChanged();
}

// Needs a convex collider that is in a scene and has an id. It hands the vertices straight to the
// physics world without ShapeChanged, and counts only refits that succeeded.
bool MeshCollider::RefitVertices(std::span<const Vector3> vertices)
{
    if (!m_convex || Scene() == nullptr || !Id() || !Scene()->Physics().RefitConvexMesh(Id(), vertices))
        return false;
    ++m_refits;
    return true;
}

void MeshCollider::SetConvex(bool convex)
{
    m_convex = convex;
    ShapeChanged();
}

// Returns false without a valid mesh. The scale keeps its signs here, unlike in the other shapes.
bool MeshCollider::Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const
{
    if (!m_mesh || !m_mesh->IsValid())
        return false;
    shape.type = m_convex ? ColliderShape::ConvexMesh : ColliderShape::TriangleMesh;
    shape.mesh = m_mesh;
    shape.meshScale = lossyScale;
    return true;
}

} // namespace host
