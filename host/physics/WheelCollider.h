#pragma once
// WheelCollider: a ray-cast wheel with suspension and tire friction, driving the Rigidbody above it
// (the wheel needs one; without it the wheel is inert and says so once). Its frame is its object's
// frame: center (object-local) is the wheel's centre at full compression, the object's up axis the
// suspension axis, its forward axis the rolling direction before steering. The suspension law is
// written down in WheelColliderDef.h. It also stands in trigger events as a sphere of its radius at
// the wheel's centre, so trigger volumes see wheels enter. Owned by its object; main thread only.
// Metres, newtons, N*m, kilograms; steer angle in degrees.

#include "host/physics/Collider.h"
#include "host/physics/SuspensionSpring.h"
#include "host/physics/WheelColliderDef.h"
#include "host/physics/WheelFrictionCurve.h"

namespace host
{

// Where a wheel touches the ground, seen after the last fixed step.
struct WheelHit
{
    Vector3 point;       // contact point (m)
    Vector3 normal;      // ground normal
    Vector3 forwardDir;  // rolling direction in the ground plane, steering included
    Vector3 sidewaysDir; // to the right of the wheel in the ground plane
    float force = 0.0f;  // suspension force (N)
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr; // the ground
};

class WheelCollider final : public ColliderOf<WheelCollider>
{
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& other);

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    float Radius() const { return m_def.radius; }
    void SetRadius(float radius);
    float SuspensionDistance() const { return m_def.suspensionDistance; }
    void SetSuspensionDistance(float distance);
    const SuspensionSpring& GetSuspensionSpring() const { return m_def.suspensionSpring; }
    void SetSuspensionSpring(const SuspensionSpring& spring);
    float Mass() const { return m_def.mass; }
    void SetMass(float mass);
    float WheelDampingRate() const { return m_def.wheelDampingRate; }
    void SetWheelDampingRate(float rate);
    const WheelFrictionCurve& ForwardFriction() const { return m_def.forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& SidewaysFriction() const { return m_def.sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    float MotorTorque() const { return m_def.motorTorque; }
    void SetMotorTorque(float newtonMetres);
    float BrakeTorque() const { return m_def.brakeTorque; }
    void SetBrakeTorque(float newtonMetres);
    float SteerAngle() const { return m_def.steerAngle; }
    void SetSteerAngle(float degrees);
    // Spin sub-steps per fixed step below and above speedThreshold (m/s).
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    // Share of the body's mass this wheel carries (kg), from its place relative to the centre of mass.
    float SprungMass() const;
    bool IsGrounded() const;
    // False (hit untouched) while airborne, disabled or not attached.
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre and rotation with steer and spin, for placing a visual wheel.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    float Rpm() const;
    float SuspensionCompression() const; // x (m), 0 at full extension

    WheelId WheelIdentity() const { return m_wheel; }

protected:
    bool Shape(Vector3, ColliderShapeDesc&) const override { return false; }
    Vector3 LocalCenter() const override { return m_center; }

private:
    friend class PhysicsScene;
    void Push(); // settings to the server

    Vector3 m_center;
    WheelColliderDef m_def; // body, frame, enabled, layer and user data are filled in by the scene
    WheelId m_wheel;
    bool m_warnedNoBody = false;
    bool m_awaitingBodyCheck = false; // listed in the scene's wheels-without-body
};

} // namespace host
