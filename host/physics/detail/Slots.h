#pragma once
// Slots: the records behind body, collider, wheel and joint ids, with the Bullet objects they own.
// Internal to host/physics (.cpp files only). Main thread only.

#include "host/physics/detail/GroundRayCache.h"
#include "host/physics/detail/ShapeSlab.h"
#include "host/physics/BodyDef.h"
#include "host/physics/ColliderDef.h"
#include "host/physics/JointDef.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/WheelColliderDef.h"
#include "host/physics/WheelHitData.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

struct btTriangleInfoMap;

namespace host::physics_detail
{

class WorldImpl;

// What a btCollisionObject stands for (its user index); user index 2 is the slot index.
enum class ObjectKind : int
{
    Body = 1,    // a rigid body: compound of its solid colliders
    Static = 2,  // one static solid collider
    Trigger = 3, // one trigger collider, static or following its body
    Probe = 4,   // the trigger probe of a wheel collider
};

struct ColliderSlot
{
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t self = 0;
    WorldImpl* world = nullptr;

    ColliderShapeDesc shapeDesc;
    std::uint32_t body = 0;  // body slot, 0 = static
    std::uint32_t wheel = 0; // wheel slot when this is a wheel's probe
    Vector3 position;        // relative to the body origin, or world
    Quaternion rotation;
    bool isTrigger = false;
    bool enabled = true;
    bool carriesMass = true;
    int layer = 0;
    PhysicsMaterialRef material;
    std::uintptr_t userData = 0;

    // Engine side. The shape's user pointer is this slot; its centre sits at shapeOffset in collider space
    // (convex hulls are built around their box centre so that their inertia is taken about it).
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btTriangleInfoMap> triangleInfo;
    ShapePtr shape; // primitives packed in the shape slab (ShapeSlab.h)
    Vector3 shapeOffset;
    float volume = 0.0f;                       // (m^3), 0 for triangle meshes: they carry no mass
    std::unique_ptr<btCollisionObject> object; // static solid, trigger or probe; null inside a compound
    bool inWorld = false;                      // object added to the collision world
    bool inCompound = false;                   // shape is a child of its body's compound

    bool IsSolidBodyChild() const { return body != 0 && !isTrigger && wheel == 0; }
    // The volume its body's mass is shared by: 0 for a shape that carries no mass.
    float MassVolume() const { return carriesMass ? volume : 0.0f; }
    void Reset();
};

struct BodySlot
{
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t self = 0;

    BodyDef def; // mass, drags, flags, limits, user data (pose and velocity fields are not kept)
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder; // keeps an empty compound's box finite; never collides
    std::unique_ptr<btRigidBody> body;
    std::vector<std::uint32_t> colliders; // every collider attached (solid and trigger)
    // Attached colliders with an engine object of their own in the world (triggers following the body):
    // while there is none, moving the body has nothing to carry along.
    std::uint32_t followersInWorld = 0;
    std::vector<std::uint32_t> wheels;
    std::vector<std::uint32_t> joints;

    Vector3 centerOfMass; // in the origin's space (m)
    bool centerOfMassPinned = false;
    Vector3 inertia{1.0f, 1.0f, 1.0f}; // principal moments (kg*m^2)
    Quaternion inertiaRotation;
    btTransform frame = btTransform::getIdentity(); // origin -> engine body (centre of mass, principal axes)

    // The origin's pose as the engine has it right now, kept with every write of the engine transform
    // (teleport, kinematic placement, step), so that wheels and followers read it without turning the
    // engine's matrix back into a rotation each time.
    Pose origin;
    Pose previousPose; // origin after the step before the last (interpolation)
    Pose currentPose;  // origin after the last step or teleport
    bool hasKinematicTarget = false;
    Pose kinematicTarget;
    Vector3 preStepVelocity;
    float dampingStep = 0.0f; // dt the engine damping was converted for

    void Reset();
};

struct WheelSlot
{
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t self = 0;

    WheelColliderDef def;
    Quaternion steeredFrame; // def.rotation turned by def.steerAngle about its up axis (body space)
    std::uint32_t body = 0;
    std::uint32_t probe = 0; // collider slot of the trigger probe
    WheelState state;
    float sprungMass = 0.0f;
    bool wasGrounded = false;
    GroundRayCache ground; // static ground triangles near the suspension ray

    void Reset();
};

struct JointSlot
{
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t self = 0;

    JointDef def;
    std::uint32_t body = 0;
    std::uint32_t connected = 0; // 0 = world
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
    bool broken = false;
    bool configured = false;  // the connected anchor and rest rotation have been taken
    Quaternion restRotationB; // joint frame in the connected body's (or world) axes at rest

    void Reset();
};

} // namespace host::physics_detail
