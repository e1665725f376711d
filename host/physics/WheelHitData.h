#pragma once
// WheelHitData: where a wheel collider touches the ground after the last step, and WheelState, the rest
// of what the wheel computed there. World space.

#include "host/core/math/Vector3.h"
#include "host/physics/PhysicsIds.h"

#include <cstdint>

namespace host
{

struct WheelHitData
{
    Vector3 point;          // contact point on the ground (m)
    Vector3 normal;         // ground normal
    Vector3 forwardDir;     // rolling direction (after steering) in the ground plane, unit
    Vector3 sidewaysDir;    // Cross(normal, forwardDir): to the right of the wheel, unit
    float force = 0;        // suspension force along the wheel's up axis (N)
    float forwardSlip = 0;  // (v_ground - omega * r) / max(|v_ground|, 1 m/s); braking is positive
    float sidewaysSlip = 0; // v_sideways / max(|v_ground|, 1 m/s)
    ColliderId collider;
    std::uintptr_t colliderUserData = 0;
};

struct WheelState
{
    bool grounded = false;
    float compression = 0;      // x (m), 0 at full extension .. suspensionDistance
    float compressionSpeed = 0; // dx/dt (m/s)
    float angularVelocity = 0;  // spin about the axle (rad/s), positive rolling forwards
    float rotationAngle = 0;    // accumulated spin (degrees, in [0, 360))
    float sprungMass = 0;       // share of the body's mass this wheel carries (kg)
    float motorTorque = 0;      // as set (N*m)
    float brakeTorque = 0;      // as set (N*m)
    WheelHitData hit;           // valid when grounded
};

} // namespace host
