#pragma once
// ColliderDef: a collision shape and its placement. With a body the pose is relative to the body's
// origin (the shape then moves with the body and adds to its mass, centre of mass and inertia unless
// it is a trigger or carries no mass); without a body the collider is static and the pose is in world
// space. Sizes are
// final (already scaled by the object's scale), metres. Validated on entry like BodyDef.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/PhysicsIds.h"
#include "host/physics/PhysicsMaterial.h"
#include "host/physics/PhysicsTypes.h"

#include <cstdint>

namespace host
{

enum class ColliderShape : std::int32_t
{
    Box = 0,
    Sphere = 1,
    Capsule = 2,
    ConvexMesh = 3,   // the convex hull of the mesh's vertices
    TriangleMesh = 4, // the triangles themselves; static and kinematic bodies only (others use the hull)
};

struct ColliderShapeDesc
{
    ColliderShape type = ColliderShape::Box;
    Vector3 size{1.0f, 1.0f, 1.0f}; // Box: full edge lengths (m)
    float radius = 0.5f;            // Sphere, Capsule (m)
    float height = 2.0f;            // Capsule: end to end, caps included (m); at least 2 * radius
    CapsuleDirection direction = CapsuleDirection::Y;
    CollisionMeshRef mesh;               // ConvexMesh, TriangleMesh
    Vector3 meshScale{1.0f, 1.0f, 1.0f}; // ConvexMesh, TriangleMesh: per-axis scale of the vertices
};

struct ColliderDef
{
    ColliderShapeDesc shape;
    BodyId body;            // null: a static collider
    Vector3 position;       // relative to the body's origin, or world (m)
    Quaternion rotation;    // likewise; unit quaternion
    bool isTrigger = false; // a volume that reports enter and exit but never pushes
    bool enabled = true;
    // False: a contact shape only. It takes no share of the body's mass and inertia, so moving or
    // reshaping it on its body is only a move of the shape (a wheel's rim guard, say).
    bool carriesMass = true;
    int layer = 0;               // 0..31
    PhysicsMaterialRef material; // null: PhysicsMaterial::DefaultMaterial()
    std::uintptr_t userData = 0;
};

} // namespace host
