#pragma once
// Small value types shared by the physics world and its components: force modes, interpolation,
// trigger handling of queries, capsule axes and a pose. No Bullet types; see PhysicsWorld.h.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

#include <cstdint>

namespace host
{

// How AddForce / AddTorque interpret their vector.
enum class ForceMode : std::int32_t
{
    Force = 0,          // (N or N*m), spread over the next step, scaled by the mass or inertia
    Acceleration = 1,   // (m/s^2 or rad/s^2), over the next step, independent of mass
    Impulse = 2,        // (N*s or N*m*s), applied at once
    VelocityChange = 3, // (m/s or rad/s), applied at once, independent of mass
};

// Whether rendering sees a body's pose at the last step or blended between the last two steps.
enum class RigidbodyInterpolation : std::int32_t
{
    None = 0,
    Interpolate = 1,
};

// Whether a query sees trigger volumes. UseGlobal follows PhysicsWorld::QueriesHitTriggers().
enum class QueryTriggerInteraction : std::int32_t
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

// Axis of a capsule in its collider's local space.
enum class CapsuleDirection : std::int32_t
{
    X = 0,
    Y = 1,
    Z = 2,
};

// Position (m) and rotation of something in world space (or in a body's space where stated).
struct Pose
{
    Vector3 position;
    Quaternion rotation;
};

} // namespace host
