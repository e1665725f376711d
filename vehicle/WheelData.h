#pragma once
// WheelData: everything the player car's controller knows about one wheel during a physics step:
// suspension state, contact frame, the tire's velocities, forces and slips, its spin and the visual
// wheel's ground probe. Owned by the VehicleController (one per authored wheel, same order), written
// only by it; audio, tire effects and the telemetry read it. World space unless a field says local
// (x sideways, y forward in the contact plane). Forces in N, speeds and slips in m/s.

#include "host/core/Handle.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsMaterial.h"
#include "vehicle/GroundMaterial.h"
#include "vehicle/PoseFrame.h"
#include "vehicle/Wheel.h"

#include <memory>

namespace Kestrel
{

// Where a wheel touches the ground (or where it would, while airborne).
struct GroundHit
{
    host::Vector3 point;                   // contact point (m)
    host::Vector3 normal;                  // ground normal
    host::Vector3 forwardDir;              // rolling direction in the ground plane
    host::Vector3 sidewaysDir;             // to the right of the wheel in the ground plane
    float force = 0.0f;                    // suspension force (N)
    host::Handle<host::Collider> collider; // none while airborne
};

// What the visual wheel's own ground probe found.
struct WheelRayHit
{
    host::Vector3 point; // (m)
    host::Vector3 normal;
    float distance = 0.0f; // (m)
    host::Handle<host::Collider> collider;
};

struct WheelData
{
    Wheel wheel;
    host::WheelCollider* collider = nullptr; // the physics wheel (lives as long as the car)
    host::GameObject* transform = nullptr;   // the wheel collider's object
    PoseFrame frame;                         // that object's world pose, read once per step or frame

    host::Vector3 origin;       // wheel collider centre this step, top of the suspension travel (m)
    float forceDistance = 0.0f; // height from the contact up to the centre of mass (m)
    float steerAngle = 0.0f;    // before the tilt correction (degrees)

    bool grounded = false;
    GroundHit hit;
    const GroundMaterial* groundMaterial = nullptr; // kept while airborne
    float suspensionCompression = 0.0f;             // 0 fully extended .. 1 fully compressed
    float downforce = 0.0f;                         // suspension force this step (N)

    host::Vector3 velocity;      // contact-point velocity in the contact plane (m/s)
    host::Vector2 localVelocity; // (sideways, forward) of velocity (m/s)
    host::Vector2 localRigForce; // force that would hold the contact still (N)

    bool isBraking = false;
    float finalInput = 0.0f;
    host::Vector2 tireSlip;     // (m/s)
    host::Vector2 tireForce;    // applied tire force (N)
    host::Vector2 dragForce;    // rolling drag (N)
    host::Vector2 rawTireForce; // friction-circle limits |x|, |y| (N)

    float angularVelocity = 0.0f; // wheel spin (rad/s)
    float angularPosition = 0.0f; // visual spin angle, within (-2 pi, 2 pi) (rad)

    // Cache key of the ground-material lookup. Starts as a private material no collider has, so the
    // first contact always looks up.
    const host::PhysicsMaterial* lastSurfaceMaterial = nullptr;
    WheelRayHit rayHit;

    float positionRatio = 0.0f; // 1 front, 0 rear
    bool isWheelChildOfCaliper = false;

    float combinedTireSlip = 0.0f; // extended data (m/s)
    float downforceRatio = 0.0f;   // extended data: suspension force / the car's weight per wheel
};

} // namespace Kestrel
