#pragma once
// FlipControl: air control of a vehicle of the second family, on its root. While no wheel is grounded
// it turns the pitch, yaw and roll inputs into flips and spins (flipPower), damps rotation about axes
// without input (stopFlip), turns the vehicle to land on its wheels on the slope it will meet
// (rotationCorrection) and dives the nose along the travel (diveFactor). All torques are
// accelerations. Main thread only; one ray per airborne step, no allocation.

#include "host/core/Component.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

namespace host
{
class PhysicsScene;
class Rigidbody;
class Transform;
} // namespace host

class VehicleParent;

class FlipControl : public host::ComponentOf<FlipControl>
{
public:
    // What a grounded step reads before it returns shares the object's first line with its header.
    VehicleParent* vp = nullptr;
    host::Rigidbody* rb = nullptr;
    host::Transform* tr = nullptr;
    bool disableDuringCrash = false;
    host::Vector3 flipPower;
    bool freeSpinFlip = false;
    bool stopFlip = false;
    host::Vector3 rotationCorrection;
    host::Quaternion velDir;
    float groundCheckDistance = 100.0f; // (m)
    float groundSteepnessLimit = 0.5f;
    float diveFactor = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

    // The relative torques of one step, exposed for the tuning tests.
    host::Vector3 FlipTorque() const;
    host::Vector3 StopFlipTorque() const;
    host::Vector3 RotationCorrectionTorque() const;

private:
    void UpdateVelocityFrame();
    host::PhysicsScene* m_physics = nullptr;
};
