// PhysicsShapes: colliders and bodies for the scene builders.
#include "scenes/PhysicsShapes.h"

#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace scenes
{

// Adds a collider or body component to an object and fills in its settings, one function per kind.
// Each call adds a new component without looking for one already there. The functions share no
// state and return nothing, so a caller who needs the component must fetch it from the object.
void AddSolidBox(host::GameObject& object, host::Vector3 center, host::Vector3 size,
                 host::PhysicsMaterialRef material)
{
    auto& box = object.AddComponent<host::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetSharedMaterial(std::move(material));
}

void AddSolidConvexBox(host::GameObject& object, host::Vector3 center, host::Vector3 size)
{
    constexpr float kSpacing = 0.4f; // m between surface points
    int cells[3];
    // Rounding up keeps the points at most 0.4 m apart: a 1.8 m side gets 5 cells of 0.36 m. The
    // minimum of 1 covers a side of zero length.
    for (int a = 0; a < 3; ++a)
        cells[a] = std::max(1, static_cast<int>(std::ceil(size[a] / kSpacing)));
    auto& collider = object.AddComponent<host::MeshCollider>();
    // Built anew on each call instead of being shared by size, because a dent moves the points of
    // this very mesh.
    std::shared_ptr<host::CollisionMesh> mesh = host::CollisionMesh::Box(center, size, cells);
    mesh->refittable = true; // dents move its points in place
    collider.SetSharedMesh(std::move(mesh));
    collider.SetConvex(true);
}

void AddSolidSphere(host::GameObject& object, host::Vector3 center, float radius)
{
    auto& sphere = object.AddComponent<host::SphereCollider>();
    sphere.SetCenter(center);
    sphere.SetRadius(radius);
}

void AddSolidCapsule(host::GameObject& object, host::Vector3 center, float radius, float height,
                     int direction)
{
    auto& capsule = object.AddComponent<host::CapsuleCollider>();
    capsule.SetCenter(center);
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    // The cast is unchecked, so direction has to be 0, 1 or 2.
    capsule.SetDirection(static_cast<host::CapsuleDirection>(direction));
}

void AddTriggerBox(host::GameObject& object, host::Vector3 size)
{
    // No centre is given, so the volume keeps the collider's default one. To shift a trigger, move
    // its object.
    auto& box = object.AddComponent<host::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
}

void AddKinematicBody(host::GameObject& object)
{
    auto& body = object.AddComponent<host::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
}

void AddCarBody(host::GameObject& object, float mass, float drag, float angularDrag)
{
    auto& body = object.AddComponent<host::Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
    // Cars are drawn every frame between 50 Hz steps: interpolate so they do not stutter.
    body.SetInterpolation(host::RigidbodyInterpolation::Interpolate);
}

void AddWheelCollider(host::GameObject& object, const game::CarWheelDef& wheel)
{
    auto& collider = object.AddComponent<host::WheelCollider>();
    collider.SetRadius(wheel.radius);
    collider.SetMass(wheel.mass);
    collider.SetSuspensionDistance(wheel.suspensionDistance);
    // The spring settings go in together as one value. Fields not set here keep the struct's
    // defaults.
    host::SuspensionSpring spring;
    spring.spring = wheel.spring;
    spring.damper = wheel.damper;
    spring.targetPosition = wheel.targetPosition;
    collider.SetSuspensionSpring(spring);
}

} // namespace scenes
