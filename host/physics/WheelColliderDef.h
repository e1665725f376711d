#pragma once
// WheelColliderDef: a ray-cast wheel with suspension, attached to a body. The wheel's frame is given
// relative to the body's origin: position is the wheel's centre point at full compression (the top
// of the suspension travel), the rotation's up axis is the suspension axis and its forward axis the
// rolling direction before steering. All fields can be changed later with SetWheelSettings.
//
// Suspension law, applied each fixed step: the suspension casts from the centre point along the
// wheel's down axis over suspensionDistance (L) + radius. On a hit at distance d the compression is
// x = clamp(L + radius - d, 0, L) (0 at full extension, L at full compression) and its speed
// v = (x - x_previous) / dt (0 on the step the wheel first touches the ground); the body receives F = max(0, sprungMass * |g| + k * (x - t * L) + c * v)
// along the wheel's up axis at the contact point (k, c, t from suspensionSpring). The constant term
// carries the wheel's share of the weight, so at rest x = t * L whatever k is, and a spring tuned
// the way the player car tunes it rests at its target position. The ground body gets -F.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/PhysicsIds.h"
#include "host/physics/SuspensionSpring.h"
#include "host/physics/WheelFrictionCurve.h"

#include <cstdint>

namespace host
{

struct WheelColliderDef
{
    BodyId body;                     // required
    Vector3 position;                // centre point relative to the body origin (m)
    Quaternion rotation;             // wheel frame relative to the body origin; unit
    float radius = 0.5f;             // (m), > 0
    float suspensionDistance = 0.3f; // travel L (m), >= 0
    SuspensionSpring suspensionSpring;
    float mass = 20.0f;             // wheel mass for its spin inertia 0.5 * m * r^2 (kg), > 0
    float wheelDampingRate = 0.25f; // spin damping (N*m*s/rad), >= 0
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::DefaultForward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::DefaultSideways();
    float motorTorque = 0.0f; // (N*m), positive drives forwards
    float brakeTorque = 0.0f; // (N*m), >= 0
    float steerAngle = 0.0f;  // about the wheel's up axis (degrees), positive turns right
    bool enabled = true;
    int layer = 0; // its object's layer: the ground cast skips layers that ignore it
    // Spin sub-steps: below speedThreshold (m/s) stepsBelow sub-steps per fixed step, above it stepsAbove.
    float substepSpeedThreshold = 5.0f;
    int substepsBelow = 3;
    int substepsAbove = 1;
    std::uintptr_t userData = 0;
};

} // namespace host
