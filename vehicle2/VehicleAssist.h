#pragma once
// VehicleAssist: driving aids of a vehicle of the second family, on its root beside VehicleParent:
// drift spin assist (toward a yaw rate or a held drift angle chosen by the steering), drift push,
// straightening of a small slide, downforce by speed, roll-over help while lying on a side or the
// roof, raised angular drag just after take-off and a limit on vertical speed. Every force and torque
// is an acceleration. Main thread only; at most three short rays per step (only when slow, airborne
// and tilted), no allocation.

#include "host/core/Component.h"
#include "host/core/math/Vector3.h"
#include "host/physics/AnimationCurve.h"
#include "host/core/math/Mathf.h"

namespace host
{
class PhysicsScene;
class Rigidbody;
class Transform;
} // namespace host

class VehicleParent;

class VehicleAssist : public host::ComponentOf<VehicleAssist>
{
public:
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    bool basedOnWheelsGrounded = false;
    float groundedFactor = 0.0f;
    float driftSpinAssist = 0.0f;
    float driftSpinSpeed = 0.0f; // (rad/s)
    float driftSpinExponent = 1.0f;
    bool autoSteerDrift = false;
    float maxDriftAngle = 70.0f;   // (degrees)
    float targetDriftAngle = 0.0f; // (degrees)
    host::AnimationCurve driftSpinCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 1.0f);
    float driftPush = 0.0f;
    bool straightenAssist = false;
    float downforce = 1.0f;
    bool invertDownforceInReverse = false;
    bool applyDownforceInAir = false;
    host::AnimationCurve downforceCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 20.0f, 1.0f);
    bool autoRollOver = false;
    bool steerRollOver = false;
    bool rolledOver = false;
    float rollCheckDistance = 1.0f; // (m)
    float rollOverForce = 1.0f;
    float rollSpeedThreshold = 0.0f; // (m/s)
    bool angularDragOnJump = false;
    float initialAngularDrag = 0.0f;
    float angDragTime = 0.0f;
    float fallSpeedLimit = host::Mathf::Infinity; // (m/s)
    bool applyFallLimitUpwards = false;

    void Awake() override;
    void FixedUpdate() override;

    // The relative torques and forces of one step (the tuning tests read them).
    host::Vector3 SpinTorque();          // spin assist and straightening, about y
    host::Vector3 DriftPushForce() const; // world force
    host::Vector3 DownforceForce() const; // relative force
    host::Vector3 DownforceTorque() const; // relative torque (reverse pitch)
    host::Vector3 RollOverTorque();       // relative torque; sets rolledOver
    host::Vector3 FallLimitForce() const; // relative force
    void UpdateGroundedFactor();

private:
    host::PhysicsScene* m_physics = nullptr;
};
