/*
 * Pulls out-of-range tuning values back to their limits in place; a value already within its limit
 * passes through unchanged.
 */
#include "vehicle/VehicleSettings.h"

#include "host/core/math/Mathf.h"

namespace Kestrel
{

void VehicleSettings::ValidateSettings()
{
    using host::Mathf::Max;
    maxDriveSlip = Max(maxDriveSlip, 0.0f);
    maxBrakeSlip = Max(maxBrakeSlip, 0.0f);
    maxHandbrakeSlip = Max(maxHandbrakeSlip, 0.0f);
    maxDriveForce = Max(maxDriveForce, 0.0f);
    maxBrakeForce = Max(maxBrakeForce, 0.0f);
    maxSpeedForward = Max(maxSpeedForward, 0.0f);
    maxSpeedReverse = Max(maxSpeedReverse, 0.0f);
    aeroDrag = Max(aeroDrag, 0.0f);
    // The floor is 1 rather than 0, so both ratios stay positive: 0.2 becomes 1, 1000 stays.
    driveForceToMaxSlip = Max(driveForceToMaxSlip, 1.0f);
    brakeForceToMaxSlip = Max(brakeForceToMaxSlip, 1.0f);
}

} // namespace Kestrel
