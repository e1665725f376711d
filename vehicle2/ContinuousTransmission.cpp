// ContinuousTransmission: ratio selection and the drive through it.
#include "vehicle2/ContinuousTransmission.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/World.h"

using family::Abs;

// Chooses a ratio between minRatio and maxRatio each fixed step and writes the engine's drive,
// converted by it, into newDrive before calling SetOutputDrives. targetRatio carries over between
// steps, so manual shifting accumulates, and an airborne automatic or a transmission at zero
// health keeps its last value.
void ContinuousTransmission::FixedUpdate()
{
    if (vp == nullptr || targetDrive == nullptr)
        return;
    const host::Time& time = GetWorld().GetTime();
    health = family::Clamp01(health);
    // -1 means not set yet. Curve times are in thousands of rpm, so a last key at 6 gives 6000.
    if (maxRPM == -1.0f)
    {
        const auto& keys = targetDrive->curve.Keys();
        maxRPM = (keys.empty() ? 0.0f : keys.back().time) * 1000.0f;
    }
    if (health > 0.0f)
    {
        // At 3000 of 6000 rpm the target is 0.5; a burnout of 1 brings it down to minRatio.
        if (automatic && vp->groundedWheels > 0)
            targetRatio = (1.0f - vp->burnout) *
                          family::Clamp01(family::SafeDivide(
                              Abs(targetDrive->feedbackRPM), maxRPM, 0.0f, m_warnedZeroMax,
                              "continuous transmission: top rpm is 0; ratio held at the bottom"));
        else if (!automatic)
            targetRatio = family::Clamp01(targetRatio + (vp->upshiftHold - vp->downshiftHold) *
                                                            manualShiftRate * time.deltaTime);
    }
    reversing = canReverse && vp->burnout == 0.0f && vp->localVelocity.z < 1.0f &&
                (vp->accelInput < 0.0f || (vp->brakeIsReverse && vp->brakeInput > 0.0f));
    currentRatio = family::Lerp(minRatio, maxRatio, targetRatio) * (reversing ? -1.0f : 1.0f);

    DriveForce& out = *newDrive;
    out.SetDrive(*targetDrive);
    // The signed ratio reverses the rpm, while torque uses its size: 3000 rpm through -2 gives
    // -1500 rpm and, without the legacy multiplier, twice the torque.
    out.rpm = family::SafeDivide(targetDrive->rpm, currentRatio, 0.0f, m_warnedZeroRatio,
                                 "continuous transmission: ratio 0; no rpm handed out");
    out.torque = Abs(currentRatio) * targetDrive->torque *
                 (legacyTorqueMultiplier
                      ? targetDrive->curve.Evaluate(targetDrive->feedbackRPM * 0.001f * Abs(currentRatio))
                      : 1.0f);
    SetOutputDrives(1.0f);
}
