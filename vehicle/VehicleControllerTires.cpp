// VehicleController: the tire model of one wheel: drive and brake demand with their balances,
// the friction circle with the minimum-slip rule, rolling drag and the kinematic wheel spin.

#include "vehicle/VehicleController.h"

#include "host/physics/WheelCollider.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector2;

namespace
{

// Normalised, or zero at 0.00001 and below.
Vector2 Direction(Vector2 v)
{
    const float length = v.Magnitude();
    return length <= 0.00001f ? Vector2::Zero() : v / length;
}

} // namespace

float VehicleController::ComputeDriveForce(float demand, float maxForce)
{
    TireModel::DriveCurve curve;
    curve.speed = m_speed;
    curve.maxSpeedForward = maxSpeedForward;
    curve.maxSpeedReverse = maxSpeedReverse;
    curve.forceCurveShape = forceCurveShape;
    return TireModel::ComputeDriveForce(demand, maxForce, curve, m_forceBiasCtx);
}

void VehicleController::ComputeTireForces(WheelData& wd)
{
    const float ratio = wd.positionRatio;
    const float vy = wd.localVelocity.y;
    const float radius = wd.collider->Radius();

    const float throttle = wd.wheel.drive ? throttleInput : 0.0f;
    // Driving against the current motion allows that much more slip.
    float slipLimit = maxDriveSlip;
    if (Mathf::Sign(throttle) != Mathf::Sign(vy))
        slipLimit -= vy * Mathf::Sign(throttle);

    float brake = 0.0f;
    float brakeSlip = 0.0f;
    float brakeRatio = 0.0f;
    bool hasBrake = true;
    BrakeMode mode = brakeMode;
    float maxSlip = maxBrakeSlip;
    float maxRatio = maxBrakeRatio;
    const bool useHandbrakeParams = wd.wheel.handbrake && (!wd.wheel.brake || handbrakeInput >= brakeInput);
    if (wd.wheel.brake && wd.wheel.handbrake)
        brake = Mathf::Max(brakeInput, handbrakeInput);
    else if (wd.wheel.brake)
        brake = brakeInput;
    else if (wd.wheel.handbrake)
        brake = handbrakeInput;
    else
        hasBrake = false;
    if (useHandbrakeParams)
    {
        mode = handbrakeMode;
        maxSlip = maxHandbrakeSlip;
        maxRatio = maxHandbrakeRatio;
    }
    if (hasBrake)
    {
        if (mode == BrakeMode::Slip)
        {
            brakeSlip = maxSlip;
            brakeRatio = 1.0f;
        }
        else
        {
            brakeSlip = Mathf::Abs(vy);
            brakeRatio = maxRatio;
        }
    }

    // With no input this is -rollingResistance: an idle car always brakes lightly.
    const float combined = Mathf::Abs(throttle) * (1.0f + rollingResistance) - rollingResistance -
                           brake * (1.0f - rollingResistance);
    float force;
    if (combined < 0.0f)
    {
        wd.finalInput = -combined;
        wd.isBraking = true;
        force = GetRampBalancedValue(maxBrakeForce, brakeBalance, ratio) * -combined;
    }
    else
    {
        wd.finalInput = combined * Mathf::Sign(throttle);
        wd.isBraking = false;
        const float maxForce = GetRampBalancedValue(maxDriveForce, driveBalance, ratio);
        force = ComputeDriveForce(maxForce * wd.finalInput, maxForce);
    }

    if (wd.grounded)
    {
        if (tractionControl)
            slipLimit = Mathf::Lerp(slipLimit, 0.1f, tractionControlRatio);
        if (brakeAssist && brakeInput > handbrakeInput)
        {
            brakeSlip = Mathf::Lerp(brakeSlip, 0.1f, brakeAssistRatio);
            brakeRatio = Mathf::Lerp(brakeRatio, brakeRatio * 0.1f, brakeAssistRatio);
        }

        wd.tireSlip.x = wd.localVelocity.x;
        wd.tireSlip.y = vy - wd.angularVelocity * radius; // the spin left by the previous step

        const GroundMaterial* ground = wd.groundMaterial;
        const float grip = ground != nullptr ? ground->grip : defaultGroundGrip;
        const float drag = ground != nullptr ? ground->drag : defaultGroundDrag;
        const float fmax = grip * GetBalancedValue(tireFriction, tireFrictionBalance, ratio) * wd.downforce;

        const float minSlip =
            wd.isBraking ? TireModel::MinimumBrakeSlip(force, wd.tireSlip.x, fmax, vy, brakeRatio, brakeSlip)
                         : TireModel::MinimumDriveSlip(force, wd.tireSlip.x, fmax, slipLimit);
        if (Mathf::Abs(wd.tireSlip.y) < minSlip)
            wd.tireSlip.y = minSlip * Mathf::Sign(wd.tireSlip.y);

        // A wheel held perfectly still has no slip to take a direction from (the normalised slip is
        // zero); it keeps the split of the circle it had, so the holding force does not vanish for
        // a step and let the car jerk down a slope.
        Vector2 direction = Direction(wd.tireSlip);
        if (direction == Vector2::Zero())
            direction = Direction(wd.rawTireForce);
        wd.rawTireForce = Vector2(Mathf::Abs(direction.x), Mathf::Abs(direction.y)) * fmax;

        wd.tireForce.x = Mathf::Clamp(wd.localRigForce.x, -wd.rawTireForce.x, wd.rawTireForce.x);
        if (wd.isBraking)
        {
            const float k = Mathf::Min(wd.rawTireForce.y, force);
            wd.tireForce.y = Mathf::Clamp(wd.localRigForce.y, -k, k);
        }
        else
        {
            wd.tireForce.y = Mathf::Clamp(force, -wd.rawTireForce.y, wd.rawTireForce.y);
        }
        wd.dragForce = wd.localVelocity * (-0.001f * drag * fmax * wd.localVelocity.Magnitude());
    }
    else
    {
        wd.tireSlip = Vector2::Zero();
        wd.tireForce = Vector2::Zero();
        wd.dragForce = Vector2::Zero();
    }

    // The spin is set, not integrated: road speed plus a slip that grows with the share of the
    // demanded force the tire could not pass on.
    const float k = wd.isBraking ? brakeForceToMaxSlip : driveForceToMaxSlip;
    const float excess = Mathf::Clamp01((Mathf::Abs(force) - Mathf::Abs(wd.tireForce.y)) / k);
    float slipSpeed;
    if (wd.isBraking)
        slipSpeed = Mathf::Clamp(-(excess * vy * brakeRatio), -brakeSlip, brakeSlip);
    else
        slipSpeed = slipLimit * excess * Mathf::Sign(force);
    wd.angularVelocity = (slipSpeed + vy) / radius;
}

} // namespace Kestrel
