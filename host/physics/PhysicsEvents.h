#pragma once
// Physics events: what one PhysicsWorld::Step produced, as plain arrays the caller reads after the
// step (nothing is called back from inside the engine). Collisions are reported per pair of
// colliders (two colliders of one body touching one wall are two pairs); triggers likewise, so a car
// whose three colliders enter a coin produces three enters. Arrays live until the next step.

#include "host/core/math/Vector3.h"
#include "host/physics/PhysicsIds.h"

#include <cstdint>

namespace host
{

enum class ContactEventType : std::int32_t
{
    Begin = 0, // the pair touches this step and did not in the previous one
    Stay = 1,  // touched in both steps
    End = 2,   // touched in the previous step and no longer (also when one side was disabled or destroyed)
};

// One contact point, seen from collider A of its event.
struct ContactPointData
{
    Vector3 point;        // world (m), midway between the two surfaces
    Vector3 normal;       // unit, pointing from B towards A (B's surface normal)
    float separation = 0; // (m), negative when overlapping
    float impulse = 0;    // normal impulse the solver applied this step (N*s)
};

struct ContactEvent
{
    ContactEventType type = ContactEventType::Begin;
    ColliderId colliderA;
    ColliderId colliderB;
    BodyId bodyA; // null for a static collider
    BodyId bodyB;
    Vector3 relativeVelocity;     // velocity of B minus velocity of A before the step (m/s)
    Vector3 impulse;              // sum over the points of impulse * normal (N*s), towards A
    std::uint32_t firstPoint = 0; // into PhysicsWorld::ContactPoints(); End events have no points
    std::uint32_t pointCount = 0;
};

enum class TriggerEventType : std::int32_t
{
    Enter = 0,
    Exit = 1,
};

// A trigger volume and another collider (a solid one, a wheel collider or another trigger).
struct TriggerEvent
{
    TriggerEventType type = TriggerEventType::Enter;
    ColliderId trigger;
    ColliderId other;
};

struct JointBreakEvent
{
    JointId joint;
    float breakForce = 0; // the force (N) at which it broke: the joint's breakForce or breakTorque
};

} // namespace host
