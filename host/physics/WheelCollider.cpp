/*
 * Holds a wheel's settings and passes them to the physics server. Most setters write m_def or
 * m_center and call Push, which hands the whole wheel to the scene; motor torque, brake torque and
 * steer angle go straight to the server under m_wheel. Results come back the other way, read from
 * the server on each call, with 0 or false when there is no scene.
 */
#include "host/physics/WheelCollider.h"

#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsScene.h"

namespace host
{

WheelCollider::WheelCollider(const WheelCollider& other)
    : ColliderOf<WheelCollider>(other), m_center(other.m_center), m_def(other.m_def)
{
    // The copied settings still name the source's body, so that link is cleared; m_wheel is not
    // copied either, and the copy starts without a server wheel.
    m_def.body = {};
}

void WheelCollider::Push()
{
    if (Scene() != nullptr)
        Scene()->WheelChanged(*this);
}

void WheelCollider::SetCenter(Vector3 center)
{
    m_center = center;
    Push();
}

void WheelCollider::SetRadius(float radius)
{
    m_def.radius = radius;
    Push();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    m_def.suspensionDistance = distance;
    Push();
}

void WheelCollider::SetSuspensionSpring(const SuspensionSpring& spring)
{
    m_def.suspensionSpring = spring;
    Push();
}

void WheelCollider::SetMass(float mass)
{
    m_def.mass = mass;
    Push();
}

void WheelCollider::SetWheelDampingRate(float rate)
{
    m_def.wheelDampingRate = rate;
    Push();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    m_def.forwardFriction = curve;
    Push();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    m_def.sidewaysFriction = curve;
    Push();
}

// The per-step inputs skip the full settings push.
void WheelCollider::SetMotorTorque(float newtonMetres)
{
    m_def.motorTorque = newtonMetres;
    if (Scene() != nullptr)
        Scene()->Physics().SetWheelMotorTorque(m_wheel, newtonMetres);
}

void WheelCollider::SetBrakeTorque(float newtonMetres)
{
    // The stored and the sent value are both the clamped one: -50 becomes 0.
    m_def.brakeTorque = Mathf::Max(0.0f, newtonMetres);
    if (Scene() != nullptr)
        Scene()->Physics().SetWheelBrakeTorque(m_wheel, m_def.brakeTorque);
}

void WheelCollider::SetSteerAngle(float degrees)
{
    m_def.steerAngle = degrees;
    if (Scene() != nullptr)
        Scene()->Physics().SetWheelSteerAngle(m_wheel, degrees);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold)
{
    m_def.substepSpeedThreshold = speedThreshold;
    m_def.substepsBelow = stepsBelowThreshold;
    m_def.substepsAbove = stepsAboveThreshold;
    Push();
}

float WheelCollider::SprungMass() const
{
    return Scene() != nullptr ? Scene()->Physics().GetWheelState(m_wheel).sprungMass : 0.0f;
}

bool WheelCollider::IsGrounded() const
{
    // A disabled wheel reads as not grounded, whatever state the server still holds for it.
    return Scene() != nullptr && IsActiveAndEnabled() && Scene()->Physics().GetWheelState(m_wheel).grounded;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    WheelHitData data;
    // The server fills a local, so a failed query returns before hit is written.
    if (Scene() == nullptr || !Scene()->Physics().WheelGroundHit(m_wheel, data))
        return false;
    hit.point = data.point;
    hit.normal = data.normal;
    hit.forwardDir = data.forwardDir;
    hit.sidewaysDir = data.sidewaysDir;
    hit.force = data.force;
    hit.forwardSlip = data.forwardSlip;
    hit.sidewaysSlip = data.sidewaysSlip;
    hit.collider = Scene()->ColliderOf(data.collider);
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    if (Scene() != nullptr && Scene()->Physics().IsValid(m_wheel))
    {
        const Pose pose = Scene()->Physics().WheelWorldPose(m_wheel);
        position = pose.position;
        rotation = pose.rotation;
        return;
    }
    // Not simulated: the wheel hangs at full extension.
    const Transform& t = GetTransform();
    // m_center is the wheel's centre at full compression, so full extension lies the whole travel
    // below it. With the object unscaled and unrotated at the origin, center (0, 0.5, 0) and a
    // travel of 0.3 give a height of 0.2. The rotation carries the steer but no spin.
    position = t.TransformPoint(m_center) - t.Up() * m_def.suspensionDistance;
    rotation = t.Rotation() * Quaternion::AngleAxis(m_def.steerAngle, Vector3::Up());
}

float WheelCollider::Rpm() const
{
    if (Scene() == nullptr)
        return 0.0f;
    // Converts rad/s to turns per minute: 10 rad/s is 10 * 60 / 6.283, about 95.5. The sign is
    // kept, so rolling backwards reads negative.
    return Scene()->Physics().GetWheelState(m_wheel).angularVelocity * 60.0f / (2.0f * Mathf::PI);
}

float WheelCollider::SuspensionCompression() const
{
    return Scene() != nullptr ? Scene()->Physics().GetWheelState(m_wheel).compression : 0.0f;
}

} // namespace host
