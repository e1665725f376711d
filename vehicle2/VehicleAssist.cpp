// VehicleAssist: spin assist, drift push, straightening, downforce, roll-over help, jump drag and
// the fall-speed limit.
#include "vehicle2/VehicleAssist.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"

using family::Abs;
using family::MaxAbs;
using family::Clamp01;
using family::Sign;
using host::Vector3;

// Fetches the partners the other methods use. A missing body or VehicleParent makes FixedUpdate do
// nothing, while a missing physics scene only turns off the roll-over help.
void VehicleAssist::Awake()
{
    tr = &GetTransform();
    rb = GetGameObject().GetComponent<host::Rigidbody>();
    vp = GetGameObject().GetComponent<VehicleParent>();
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
    // The body's drag at this moment becomes the value FixedUpdate restores, so the builder sets
    // the drag before the vehicle is activated.
    if (rb != nullptr)
        initialAngularDrag = rb->AngularDrag();
}

void VehicleAssist::UpdateGroundedFactor()
{
    if (!basedOnWheelsGrounded)
    {
        groundedFactor = 1.0f;
        return;
    }
    // With four wheels, 3 / 4 gives 0 and 4 / 4 gives 1, so one lifted wheel switches off whatever
    // is scaled by the factor. The n > 0 test avoids dividing by zero.
    const int n = static_cast<int>(vp->hover ? vp->hoverWheels.size() : vp->wheels.size());
    // Integer quotient: 1 only when every wheel touches ground.
    groundedFactor = n > 0 ? static_cast<float>(vp->groundedWheels / n) : 0.0f;
}

Vector3 VehicleAssist::SpinTorque()
{
    const float lat = vp->localVelocity.x, fwd = vp->localVelocity.z;
    const float wy = vp->localAngularVel.y;
    float r = 0.0f;
    if (autoSteerDrift)
    {
        // Without steering s is 0: the target angle becomes 0 and only the yaw damping term of r
        // remains.
        const float s = vp->steerInput == 0.0f ? 0.0f : Sign(vp->steerInput);
        // Sliding to the side of the steering asks for the full angle, otherwise the angle follows
        // the input. With 70 degrees and steering 0.5, a positive lateral speed gives -70 and a
        // negative one -35.
        targetDriftAngle = -maxDriftAngle * (Sign(lat) == s ? s : vp->steerInput);
        const Vector3 dv = Vector3(lat, 0.0f, fwd).Normalized();
        const float a = targetDriftAngle * family::kRadPerDeg;
        const Vector3 dt = Vector3(host::Mathf::Sin(a), 0.0f, host::Mathf::Cos(a)).Normalized();
        const Vector3 d = dv - dt;
        // The drive fades as the velocity direction nears the target direction, while the damping
        // grows with their dot product, so the yaw settles at the held angle.
        r = d.Magnitude() * Sign(d.z) * s * driftSpinSpeed - 2.0f * wy * Clamp01(Vector3::Dot(dv, dt));
    }
    else
    {
        // Going forwards the steering sign stands. Going backwards the pedals decide it, so the
        // wanted yaw turns round when the vehicle is driven in reverse.
        float k = 1.0f;
        if (fwd < 0.0f)
            k = vp->accelAxisIsBrake ? Sign(vp->accelInput) : Sign(MaxAbs(vp->accelInput, -vp->brakeInput));
        r = vp->steerInput * driftSpinSpeed * k;
    }
    // The torque closes the gap between wanted and actual yaw rate, weighted by sideways speed.
    // With the default curve and exponent, a lateral speed of 5 gives half strength.
    Vector3 t(0.0f, (r - wy) * driftSpinAssist * driftSpinCurve.Evaluate(host::Mathf::Pow(Abs(lat), driftSpinExponent)) * groundedFactor,
              0.0f);
    if (straightenAssist && vp->steerInput == 0.0f && vp->sqrVelMag > 5.0f)
    {
        // f is the sine of the slide angle, so only slides under about 6 degrees are straightened.
        // This part is not scaled by groundedFactor.
        const float f = Vector3::Dot(tr->Right(), rb->Velocity().Normalized());
        if (Abs(f) < 0.1f)
            t.y += f * 100.0f * Sign(fwd) * driftSpinAssist;
    }
    return t;
}

Vector3 VehicleAssist::DriftPushForce() const
{
    const float lat = vp->localVelocity.x, fwd = vp->localVelocity.z;
    const float a = vp->accelAxisIsBrake ? vp->accelInput : vp->accelInput - vp->brakeInput;
    // The last factor is 0 when moving straight along the nose and about 0.29 in a 45 degree
    // slide. Taking the absolute value leaves the direction to the signs of the velocity alone.
    const float m = Abs(a * Abs(lat) * driftPush * groundedFactor *
                        (1.0f - Abs(Vector3::Dot(vp->forwardDir, rb->Velocity().Normalized()))));
    const Vector3 local(m * Sign(lat), m * Sign(fwd), 0.0f);
    return vp->norm != nullptr ? vp->norm->TransformDirection(local) : tr->TransformDirection(local);
}

Vector3 VehicleAssist::DownforceForce() const
{
    if (vp->groundedWheels <= 0 && !applyDownforceInAir)
        return Vector3::Zero();
    const float fwd = vp->localVelocity.z;
    const float c = downforceCurve.Evaluate(Abs(fwd));
    // In the air groundedFactor still holds its value from the last ground contact, so downforce
    // that also works in the air uses 1 instead.
    const float g = applyDownforceInAir ? 1.0f : groundedFactor;
    const float k = invertDownforceInReverse ? Sign(fwd) : 1.0f;
    return Vector3(0.0f, -c * downforce * g * k, 0.0f);
}

Vector3 VehicleAssist::DownforceTorque() const
{
    if ((vp->groundedWheels <= 0 && !applyDownforceInAir) || !invertDownforceInReverse || vp->localVelocity.z >= 0.0f)
        return Vector3::Zero();
    const float g = applyDownforceInAir ? 1.0f : groundedFactor;
    return Vector3(downforceCurve.Evaluate(Abs(vp->localVelocity.z)) * downforce * g, 0.0f, 0.0f);
}

Vector3 VehicleAssist::RollOverTorque()
{
    rolledOver = false;
    // At the default threshold of 0 no speed passes the test, so the help stays off until a
    // threshold is set.
    if (vp->groundedWheels != 0 || !(vp->velMag < rollSpeedThreshold) || vp->upDot >= 0.8f || rollCheckDistance <= 0.0f ||
        m_physics == nullptr)
        return Vector3::Zero();
    const Vector3 from = tr->Position();
    // The upward ray finds the ground when lying on the roof, the two sideways rays when lying on
    // a side.
    const Vector3 probes[3] = {vp->upDir, vp->rightDir, -vp->rightDir};
    for (const Vector3& dir : probes)
        if (m_physics->Raycast(from, dir, rollCheckDistance, GlobalControl::groundMaskStatic))
        {
            rolledOver = true;
            break;
        }
    if (!rolledOver)
        return Vector3::Zero();
    // Steering takes precedence; with the stick centred the automatic torque may still act.
    if (steerRollOver && vp->steerInput != 0.0f)
        return Vector3(0.0f, 0.0f, -vp->steerInput * rollOverForce);
    if (autoRollOver)
        return Vector3(0.0f, 0.0f, -Sign(vp->rightDot) * rollOverForce);
    return Vector3::Zero();
}

Vector3 VehicleAssist::FallLimitForce() const
{
    const float vy = vp->localVelocity.y;
    // This is a braking acceleration, not a clamp: at -60 with a limit of 50 it pushes up with 60,
    // so the speed can stay past the limit for a while. The default infinite limit is never
    // exceeded.
    if (Abs(vy) > fallSpeedLimit && (vy < 0.0f || applyFallLimitUpwards))
        return Vector3(0.0f, -vy, 0.0f);
    return Vector3::Zero();
}

void VehicleAssist::FixedUpdate()
{
    if (vp == nullptr || rb == nullptr)
        return;
    constexpr auto kAccel = host::ForceMode::Acceleration;
    if (vp->groundedWheels >= 1)
    {
        // Must run before the spin, push and downforce calls below, which read the factor.
        UpdateGroundedFactor();
        angDragTime = 20.0f;
        rb->SetAngularDrag(initialAngularDrag);
        if (driftSpinAssist > 0.0f)
            rb->AddRelativeTorque(SpinTorque(), kAccel);
        if (driftPush > 0.0f)
            rb->AddForce(DriftPushForce(), kAccel);
    }
    else if (angularDragOnJump)
    {
        // Counts steps scaled by timeScale. From 20 at a scale of 1, the drag is raised for the
        // first 19 airborne steps while upDot stays above 0.5.
        angDragTime = host::Mathf::Max(0.0f, angDragTime - GetWorld().GetTime().timeScale);
        rb->SetAngularDrag(angDragTime > 0.0f && vp->upDot > 0.5f ? 10.0f : initialAngularDrag);
    }
    if (downforce > 0.0f)
    {
        rb->AddRelativeForce(DownforceForce(), kAccel);
        const Vector3 pitch = DownforceTorque();
        if (pitch != Vector3::Zero())
            rb->AddRelativeTorque(pitch, kAccel);
    }
    if (autoRollOver || steerRollOver)
    {
        const Vector3 roll = RollOverTorque();
        if (roll != Vector3::Zero())
            rb->AddRelativeTorque(roll, kAccel);
    }
    const Vector3 fall = FallLimitForce();
    if (fall != Vector3::Zero())
        rb->AddRelativeForce(fall, kAccel);
}
