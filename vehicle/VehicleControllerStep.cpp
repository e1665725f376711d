// VehicleController: the physics step, in its binding order, and the aerodynamics.

#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector3;

// Runs one physics step of the car: inputs and speed first, then the wheels one by one, then air
// forces and collected impacts. For each wheel the suspension finds the contact, the local frame
// derives its velocity and holding force, and the tire model turns these into the forces that are
// applied. Each stage reads what the one before left in WheelData, so the order matters.
void VehicleController::FixedUpdate()
{
    if (!m_active)
        return;
    if (m_paused && !m_singleFixedStep)
        return;
    // Uses up the request, so a paused car advances by exactly one step per request.
    m_singleFixedStep = false;

    host::Rigidbody* body = m_rigidbody.Get();
    if (body == nullptr)
        return;
    const float dt = GetWorld().GetTime().fixedDeltaTime;

    if (!disallowRuntimeChanges)
        ConfigureCenterOfMass();

    throttleInput = Mathf::Clamp(throttleInput, -1.0f, 1.0f);
    brakeInput = Mathf::Clamp01(brakeInput);
    handbrakeInput = Mathf::Clamp01(handbrakeInput);

    // A body seen under most wheels in the last step becomes the ground we measure speed against
    // (a moving platform); one step late, as the count comes from the previous step.
    if (m_referenceCandidateCount > static_cast<int>(m_wheelData.size()) / 2)
        m_referenceBody = m_referenceCandidate;

    RefreshFrames();
    const PoseFrame& root = m_rootFrame;
    const Vector3 forward = root.Forward();
    Vector3 velocity = body->Velocity();
    if (const host::Rigidbody* reference = m_referenceBody.Get())
        velocity -= reference->Velocity();
    // Signed speed along the car, negative in reverse, and relative to the reference body, so a
    // car parked on a moving platform reads about zero.
    m_speed = Vector3::Dot(velocity, forward);
    m_speedAngle = Vector3::Angle(velocity, forward) * Mathf::Sign(Vector3::Dot(velocity, root.Right()));

    // An even share of the weight per wheel: 1200 kg on four wheels at 9.81 gives 2943 N, which
    // downforceRatio reports as 1.
    float referenceDownforce = 0.0f;
    if (computeExtendedTireData)
        referenceDownforce =
            body->Mass() * m_physics->Gravity().Magnitude() / static_cast<float>(m_wheelData.size());

    // Reset only after the test above has used the old count; UpdateLocalFrame counts afresh in
    // the loop.
    m_referenceCandidateCount = 0;
    const bool steerInStep =
        wheelUpdateRate == UpdateRate::PerPhysicsStep && wheelPositionMode == PositionMode::Fast;
    if (steerInStep)
        ComputeSteerAngle();

    int grounded = 0;
    for (WheelData& wd : m_wheelData)
    {
        if (!disallowRuntimeChanges)
            UpdateWheelSpring(*wd.collider);
        if (steerInStep)
            UpdateSteering(wd);
        UpdateSuspension(wd, dt);
        UpdateLocalFrame(wd, dt);
        UpdateGroundMaterial(wd);
        ComputeTireForces(wd);
        ApplyTireForces(wd);
        UpdateWheelSleep(wd);
        if (steerInStep)
            UpdateTransform(wd, dt);
        if (wd.grounded)
            ++grounded;
        if (computeExtendedTireData)
            ComputeExtendedTireData(wd, referenceDownforce);
    }

    ApplyAerodynamics(grounded > 0);

    if (processContacts)
        HandleImpacts();
}

void VehicleController::ApplyAerodynamics(bool anyGrounded)
{
    host::Rigidbody* body = m_rigidbody.Get();
    const PoseFrame& root = m_rootFrame;
    const Vector3 v = body->Velocity();
    const float s = v.SqrMagnitude();
    const float length = Mathf::Sqrt(s);
    // Guards the division: a car at rest gets a zero direction and so no air force.
    const Vector3 n = length > 0.00001f ? v / length : Vector3::Zero();

    const Vector3 dragForce = n * -(s * aeroDrag);
    // Moving backwards the downforce turns into lift, as the body's shape would.
    const Vector3 downForce = root.Up() * -(Vector3::Dot(root.Forward(), n) * s * aeroDownforce);
    // On the centre line at centre-of-mass height; aeroBalance slides the point from the rear axle
    // (0) to the front (1).
    const Vector3 point = root.TransformPoint(
        Vector3(0.0f, body->CenterOfMass().y,
                Mathf::Lerp(m_vehicleFrame.rearPosition, m_vehicleFrame.frontPosition, aeroBalance)));

    body->AddForceAtPosition(dragForce, point);
    // Drag also acts in the air, downforce only while at least one wheel touches the ground.
    if (anyGrounded)
        body->AddForceAtPosition(downForce, point);
}

} // namespace Kestrel
