// Wheel: rotation speed from the ground or the drive, drive and brake blending, slips and the tire
// friction forces.
#include "vehicle2/Wheel.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"

using family::Abs;
using family::Lerp;
using host::Vector3;

namespace
{
// Ground speed to wheel rpm: metres per circumference, scaled as the vehicles were tuned with.
constexpr float kRpmPerTurn = -314.15927f; // -100 pi
// Below this rolling speed a wheel locked by the hand brake holds instead of slipping (m/s).
constexpr float kHoldSpeed = 0.1f;
} // namespace

void Wheel::GetRawRPM()
{
    const Suspension& s = *suspensionParent;
    if (grounded)
    {
        const float c = SafeCircumference();
        rawRPM = c > 0.0f ? (contactPoint.relativeVelocity.x / c) * kRpmPerTurn * s.flippedSideFactor : 0.0f;
        return;
    }
    rawRPM = Lerp(rawRPM, actualTargetRPM,
                  (actualTorque + s.brakeForce * vp->brakeInput + actualEbrake * vp->ebrakeInput) *
                      m_time->timeScale);
}

float Wheel::EvaluateTorque(float t)
{
    const float limit = rpmBiasCurveLimit * family::Sign(actualTargetRPM);
    return Lerp(rpmBiasCurve.Evaluate(t), t, limit != 0.0f ? rawRPM / limit : 1.0f);
}

void Wheel::ApplyDrive()
{
    const Suspension& s = *suspensionParent;
    const float r = s.skidSteerBrake ? vp->localAngularVel.y : vp->localVelocity.z;
    // Under brake-to-reverse the throttle is the brake of a car rolling backwards.
    float b = vp->brakeIsReverse && r <= 0.0f ? s.brakeForce * family::Clamp01(vp->accelInput)
                                              : s.brakeForce * vp->brakeInput;
    if (host::Mathf::Approximately(actualTorque, 0.0f))
        b += axleFriction * 0.1f;
    if (targetDrive->rpm != 0.0f)
        b *= 1.0f - vp->burnout;
    if (s.jammed)
    {
        currentRPM = 0.0f;
        return;
    }
    const float h = actualEbrake * vp->ebrakeInput;
    const bool idle = (host::Mathf::Approximately(actualTorque, 0.0f) && Abs(actualTargetRPM) < 0.01f) ||
                      host::Mathf::Approximately(actualTargetRPM, 0.0f);
    const bool u = !idle || b + h > 0.0f;
    const float r1 = Lerp(rawRPM, actualTargetRPM, u ? EvaluateTorque(actualTorque) : actualTorque);
    const float r2 = Lerp(r1, 0.0f, host::Mathf::Max(b, h));
    float k = b + actualTorque + h;
    if (u)
        k = EvaluateTorque(k);
    currentRPM = Lerp(rawRPM, r2, k);
    targetDrive->feedbackRPM = Lerp(currentRPM, rawRPM, feedbackRpmBias);
}

void Wheel::GetSlip()
{
    if (!grounded)
    {
        forwardSlip = 0.0f;
        sidewaysSlip = 0.0f;
        return;
    }
    // A stretch of 0 would make any slip infinite: the slip reads 0 instead.
    forwardSlip =
        family::SafeDivide(0.01f * (rawRPM - currentRPM), forwardCurveStretch, 0.0f, m_warnedForwardStretch,
                           "wheel: forwardCurveStretch is 0; forward slip reads 0");
    sidewaysSlip =
        family::SafeDivide(0.1f * contactPoint.relativeVelocity.z, sidewaysCurveStretch, 0.0f,
                           m_warnedSideStretch, "wheel: sidewaysCurveStretch is 0; sideways slip reads 0");
}

void Wheel::ApplyFriction()
{
    if (!grounded)
        return;
    const Suspension& s = *suspensionParent;
    const float fs = forwardSlip;
    const float ss = sidewaysSlip;
    float f = fs;
    float sd = ss;
    switch (slipDependence)
    {
    case SlipDependenceMode::dependent:
        f = fs - ss;
        sd = ss - fs;
        break;
    case SlipDependenceMode::forward:
        f = fs - ss;
        sd = ss;
        break;
    case SlipDependenceMode::sideways:
        f = fs;
        sd = ss - fs;
        break;
    case SlipDependenceMode::independent:
        break;
    }
    const float cf = forwardFrictionCurve.Evaluate(Abs(f));
    const float cs = sidewaysFrictionCurve.Evaluate(Abs(sd));
    const float gf = popped ? forwardRimFriction : forwardFriction;
    const float gs = popped ? sidewaysRimFriction : sidewaysFriction;
    const float n = normalFrictionCurve.Evaluate(
        family::Clamp01(Vector3::Dot(contactPoint.normal, GlobalControl::worldUpDir)));
    float q = 1.0f;
    if (vp->burnout > 0.0f && targetDrive->rpm != 0.0f && actualEbrake * vp->ebrakeInput == 0.0f)
        q = (1.0f - vp->burnout) * (1.0f - Abs(vp->accelInput));

    const float w = (host::Quaternion::Inverse(s.mountRotation) * localVel).z;
    const float scale = (0.5f + 0.5f * (1.0f - s.compression) * family::Clamp01(10.0f * Abs(w))) *
                        contactPoint.surfaceFriction;
    Vector3 local =
        Vector3(family::Sgn3(fs) * cf * gf * s.flippedSideFactor, 0.0f, -family::Sgn3(ss) * cs * gs * n * q) *
        scale;
    // Parking hold: a slip force grows with the creep it must stop, so at a 0.02 s step it can only
    // hold a hill by creeping down it (or by chattering). A wheel the hand brake has locked, rolling
    // slower than kHoldSpeed, instead takes the acceleration that stops its rolling motion in the next
    // step: what cancels the rolling speed plus what cancels the pull the hill gave it last step
    // (measured from the change of speed less what the hold itself applied), shared among the held
    // wheels and never more than the tire's full grip.
    const float rolling = contactPoint.relativeVelocity.x;
    const float dt = m_time->fixedDeltaTime;
    if (vp->heldWheels > 0 && actualEbrake * vp->ebrakeInput >= 1.0f && Abs(rolling) < kHoldSpeed &&
        dt > 0.0f)
    {
        const float held = static_cast<float>(vp->heldWheels);
        const float pull = m_holding ? (rolling - m_holdRolling) / dt - m_holdAccel * held : 0.0f;
        const float cap = gf * m_peakForwardGrip * scale;
        local.x = host::Mathf::Clamp((-rolling / dt - pull) / held, -cap, cap);
        m_holding = true;
        m_holdRolling = rolling;
        m_holdAccel = local.x;
    }
    else
        m_holding = false;
    const Vector3 force = m_stepRotation * local;
    rb->AddForceAtPosition(force, forceApplicationPoint, host::ForceMode::Acceleration);
    if (const host::Collider* groundCol = contactPoint.col.Get())
        if (host::Rigidbody* ground = groundCol->AttachedRigidbody();
            ground != nullptr && ground != rb)
            ground->AddForceAtPosition(-force, contactPoint.point, host::ForceMode::Acceleration);
}
