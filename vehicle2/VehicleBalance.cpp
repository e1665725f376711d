// VehicleBalance: the wheelie and stoppie rules and the lean torques.
#include "vehicle2/VehicleBalance.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"

using family::Abs;
using family::MaxAbs;
using family::Lerp;
using host::Mathf::Clamp;
using host::Vector3;

namespace
{
// Blends component by component, so the result is generally not of unit length; ApplyLean
// normalizes it where that matters.
Vector3 LerpDir(Vector3 a, Vector3 b, float t)
{
    return Vector3(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t));
}
} // namespace

void VehicleBalance::Awake()
{
    tr = &GetTransform();
    rb = GetGameObject().GetComponent<host::Rigidbody>();
    vp = GetGameObject().GetComponent<VehicleParent>();
}

float VehicleBalance::PitchInput() const
{
    if (vp->wheels.size() == 1)
        return 0.0f;
    // Positive input is the stoppie side, cut to 0 above the threshold: 0.6 becomes 0 there, while
    // -0.6 passes at any speed.
    return Clamp(vp->pitchInput, -1.0f, vp->velMag > endoSpeedThreshold ? 0.0f : 1.0f);
}

Vector3 VehicleBalance::TargetLean() const
{
    const Vector3 up = GlobalControl::worldUpDir;
    const Vector3 normalAverage = vp->wheelNormalAverage;
    const host::Transform* frame = vp->norm != nullptr ? vp->norm : tr;
    Vector3 n = normalAverage;
    // The blend weight reaches 1 once the dot product of the frame's y axis and world up is 0.5.
    // If the average normal does not point upwards, it is used unblended.
    if (Vector3::Dot(normalAverage, up) > 0.0f)
        n = LerpDir(up, normalAverage, 2.0f * Abs(Vector3::Dot(frame->Up(), up)));
    const Vector3 l = frame->InverseTransformDirection(n);
    const float lat = vp->localVelocity.x, fwd = vp->localVelocity.z;
    const float lz = leanFactor.z;
    const float slide = Clamp(lat * slideLeanFactor, -slideLeanFactor * lz, slideLeanFactor * lz);
    // Without steering or roll input x keeps the ground's own value. With full roll input, a z
    // factor of 0.5, no slide and a speed of 5 on the default curve, it becomes -0.25.
    const float x = Lerp(l.x, Clamp(slide - vp->rollInput * lz * leanRollCurve.Evaluate(Abs(fwd)), -lz, lz),
                         Abs(MaxAbs(vp->steerInput, vp->rollInput)));
    // 0^0 is 1 in the power rule; with no pitch input there is no pitch lean at all.
    const float p = actualPitchInput;
    // The power takes the magnitude and the sign is put back, since a fractional power of a
    // negative number is not defined. Input -0.5, exponent 2 and factor 0.8 give -0.2.
    const float y = p == 0.0f ? 0.0f : host::Mathf::Pow(Abs(p), pitchExponent) * family::Sign(p) * leanFactor.x;
    // The upright part shrinks as pitch or roll lean grows, which tilts the vector further.
    const float z = l.z * (1.0f - Abs(MaxAbs(p * leanFactor.x, vp->rollInput * lz)));
    return Vector3(x, y, z);
}

void VehicleBalance::ApplyLean()
{
    host::Transform* frame = vp->norm != nullptr ? vp->norm : tr;
    targetLean = TargetLean();
    const float scale = GetWorld().GetTime().timeScale;
    // The smoothed lean is kept in world axes between steps. A smoothness of 0.9 moves it a tenth
    // of the way per step at a time scale of 1; 0 jumps straight to the target.
    const Vector3 blended = LerpDir(targetLeanActual, frame->TransformDirection(targetLean), (1.0f - leanSmoothness) * scale);
    targetLeanActual = blended.Normalized();
    // Opposite vectors can blend to zero, which has no direction, so world up takes over.
    if (targetLeanActual == Vector3::Zero())
        targetLeanActual = GlobalControl::worldUpDir;
    const Vector3 t = targetLeanActual;
    const Vector3 w = vp->localAngularVel;
    const bool oneWheel = vp->wheels.size() == 1;
    const Vector3 wn = frame->InverseTransformDirection(rb->AngularVelocity());
    constexpr auto kAccel = host::ForceMode::Acceleration;
    // Spring and damper in one: 20 times the misalignment is the wanted rate and the current rate
    // is subtracted. On the default curve a two-wheeler without pitch input gets no pitch torque,
    // but a single wheel always gets full strength.
    rb->AddTorque(frame->Right() * (-(20.0f * Vector3::Dot(vp->forwardDir, t) - w.x) * 100.0f *
                                    (oneWheel ? 1.0f : leanPitchCurve.Evaluate(Abs(actualPitchInput)))),
                  kAccel);
    const float v = vp->groundedWheels == 1 ? vp->steerInput * leanFactor.y - wn.z : 0.0f;
    rb->AddTorque(frame->Forward() * (v * 100.0f * leanYawCurve.Evaluate(Abs(vp->steerInput))), kAccel);
    // Not scaled by any input curve, so roll is held even with the controls released.
    rb->AddTorque(frame->Up() * ((-20.0f * Vector3::Dot(vp->rightDir, t) - w.z) * 100.0f), kAccel);
    // The yaw curve is 0 without steering by default, so this weaker term is what still damps the
    // yaw then.
    if (vp->groundedWheels == 1 && leanFactor.y > 0.0f)
        rb->AddTorque(frame->TransformDirection(Vector3(0.0f, 0.0f, leanFactor.y * vp->steerInput - wn.z)), kAccel);
}

void VehicleBalance::FixedUpdate()
{
    if (vp == nullptr || rb == nullptr)
        return;
    // Must be set before ApplyLean, because both the target lean and the pitch torque read it.
    actualPitchInput = PitchInput();
    if (pitchExponent == 0.0f && actualPitchInput == 0.0f)
        family::WarnOnce(m_warnedExponent, "balance: pitchExponent is 0; no pitch input gives no pitch lean");
    if (vp->groundedWheels >= 1 && leanFactor != Vector3::Zero())
        ApplyLean();
}
