#pragma once
// BodyDef: everything needed to create a rigid body in a PhysicsWorld. Pass by const&; the world
// validates it (finite values, mass > 0, non-negative drags and limits, unit rotation) and refuses a
// bad one with an invalid id and a log line. The pose is that of the body's origin (its object's
// transform), not of its centre of mass. World space, metres, seconds.

#include "host/core/math/Mathf.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/PhysicsTypes.h"

#include <cstdint>

namespace host
{

struct BodyDef
{
    Vector3 position;          // origin of the body (m)
    Quaternion rotation;       // unit quaternion
    Vector3 linearVelocity;    // of the centre of mass (m/s)
    Vector3 angularVelocity;   // (rad/s)
    float mass = 1.0f;         // (kg), > 0
    float drag = 0.0f;         // linear damping: v *= 1 / (1 + dt * drag) each step (1/s)
    float angularDrag = 0.05f; // the same for the angular velocity (1/s)
    bool useGravity = true;
    bool isKinematic = false; // moved only by MoveKinematic / SetBodyPose, pushes others
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    float maxAngularVelocity = 7.0f;                  // clamp on |angular velocity| after each step (rad/s)
    float maxDepenetrationVelocity = Mathf::Infinity; // cap on the speed of pushing out of overlaps (m/s)
    std::uintptr_t userData = 0;                      // the caller's tag, returned in hits and events
};

} // namespace host
