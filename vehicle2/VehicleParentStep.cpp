// VehicleParent: the quantities derived once per fixed step, the ground-normal frame, burnout and
// reversing, and the frame-long shift presses.
#include "vehicle2/VehicleParent.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/Motor.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/Wheel.h"

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"

using host::Vector3;

void VehicleParent::Update()
{
    // A press is seen for the rest of its frame and the fixed steps before the next one. It is cleared
    // here in the next frame, whichever component made it and in whatever order the frame ran them, so
    // a press made after this hub's Update still shifts once, not twice.
    const std::int64_t frame = m_time->frameCount;
    stopUpshift = upshiftPressed && m_upshiftFrame < frame;
    stopDownShift = downshiftPressed && m_downshiftFrame < frame;
    if (stopUpshift)
        upshiftPressed = false;
    if (stopDownShift)
        downshiftPressed = false;
    if (inputInherit.Get() != nullptr)
        InheritInputOneShot();
}

void VehicleParent::GetGroundedWheels()
{
    groundedWheels = 0;
    heldWheels = 0;
    wheelContactsVelocity = Vector3::Zero();
    for (std::size_t i = 0; i < m_wheels.size(); ++i)
    {
        const Wheel* w = m_wheels[i];
        if (w == nullptr || !w->grounded)
            continue;
        // The blend runs by array index: the first wheel sets, every later one averages in.
        wheelContactsVelocity =
            i == 0 ? w->contactVelocity : (wheelContactsVelocity + w->contactVelocity) * 0.5f;
        wheelNormalAverage =
            i == 0 ? w->contactPoint.normal : (wheelNormalAverage + w->contactPoint.normal).Normalized();
        ++groundedWheels;
        if (w->actualEbrake * ebrakeInput >= 1.0f)
            ++heldWheels;
    }
    if (!hover)
        return;
    // A hover vehicle counts its units the same way; their probes give the ground normal.
    for (std::size_t i = 0; i < m_hoverWheels.size(); ++i)
    {
        const HoverWheel* w = m_hoverWheels[i];
        if (w == nullptr || !w->grounded)
            continue;
        wheelNormalAverage = groundedWheels == 0 ? w->contactPoint.normal : (wheelNormalAverage + w->contactPoint.normal).Normalized();
        ++groundedWheels;
    }
}

void VehicleParent::FixedUpdate()
{
    if (rb == nullptr)
        return;
    if (inputInherit.Get() != nullptr)
        InheritInput();
    GetGroundedWheels();
    if (groundedWheels > 0)
        crashing = false;

    // The root's rotation read once: the same value each direction read would give.
    const host::Quaternion rotation = tr->Rotation();
    const host::Quaternion toLocal = host::Quaternion::Inverse(rotation);
    const Vector3 velocity = rb->Velocity();
    localVelocity = toLocal * (velocity - wheelContactsVelocity);
    localAngularVel = toLocal * rb->AngularVelocity();
    velMag = velocity.Magnitude();
    sqrVelMag = velocity.SqrMagnitude();
    forwardDir = rotation * Vector3::Forward();
    rightDir = rotation * Vector3::Right();
    upDir = rotation * Vector3::Up();
    const Vector3 up = GlobalControl::worldUpDir;
    forwardDot = Vector3::Dot(forwardDir, up);
    rightDot = Vector3::Dot(rightDir, up);
    upDot = Vector3::Dot(upDir, up);

    UpdateNormFrame();
    UpdateBurnout();
    UpdateReversing();
}

void VehicleParent::UpdateNormFrame()
{
    if (norm == nullptr)
        return;
    const Vector3 z = groundedWheels != 0 ? wheelNormalAverage : upDir;
    norm->SetPositionAndRotation(tr->Position(), host::Quaternion::LookRotation(z, forwardDir));
}

void VehicleParent::UpdateBurnout()
{
    const float s = 10.0f * m_time->fixedDeltaTime * (1.0f - burnoutSmoothness);
    if (groundedWheels >= 1 && !hover && !accelAxisIsBrake && burnoutThreshold >= 0.0f &&
        accelInput > burnoutThreshold && brakeInput > burnoutThreshold)
    {
        const float target =
            ((5.0f - host::Mathf::Min(5.0f, family::Abs(localVelocity.z))) / 5.0f) * family::Abs(accelInput);
        burnout = family::Lerp(burnout, target, s);
    }
    else if (burnout > 0.01f)
        burnout = family::Lerp(burnout, 0.0f, s);
    else
        burnout = 0.0f;
    if (const Motor* m = engine.Get())
        burnout *= m->health;
}

void VehicleParent::UpdateReversing()
{
    if (brakeIsReverse && brakeInput > 0.0f && localVelocity.z < 1.0f && burnout == 0.0f)
        reversing = true;
    else if (localVelocity.z >= 0.0f || burnout > 0.0f)
        reversing = false;
}
