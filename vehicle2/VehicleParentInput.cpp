// VehicleParent: the clamping input setters and input inheritance of a towed vehicle.
#include "vehicle2/VehicleParent.h"

#include "host/core/World.h"
#include "host/core/math/Mathf.h"

using host::Mathf::Clamp;

void VehicleParent::SetAccel(float f)
{
    accelInput = Clamp(f, -1.0f, 1.0f);
}

void VehicleParent::SetBrake(float f)
{
    // One axis for both pedals: its negative half is the brake, whatever the brake control says.
    brakeInput = accelAxisIsBrake ? -Clamp(accelInput, -1.0f, 0.0f) : Clamp(f, -1.0f, 1.0f);
}

void VehicleParent::SetSteer(float f)
{
    steerInput = Clamp(f, -1.0f, 1.0f);
}

void VehicleParent::SetEbrake(float f)
{
    // Parked (slow, no throttle, not braking into reverse): any request latches the hand brake on.
    const bool parked =
        holdEbrakePark && velMag < 1.0f && accelInput == 0.0f && (brakeInput == 0.0f || !brakeIsReverse);
    if ((f > 0.0f || ebrakeInput > 0.0f) && parked)
        ebrakeInput = 1.0f;
    else
        ebrakeInput = Clamp(f, 0.0f, 1.0f);
}

void VehicleParent::PressUpshift()
{
    upshiftPressed = true;
    m_upshiftFrame = GetWorld().GetTime().frameCount;
}

void VehicleParent::PressDownshift()
{
    downshiftPressed = true;
    m_downshiftFrame = GetWorld().GetTime().frameCount;
}

void VehicleParent::SetPitch(float f)
{
    pitchInput = Clamp(f, -1.0f, 1.0f);
}
void VehicleParent::SetYaw(float f)
{
    yawInput = Clamp(f, -1.0f, 1.0f);
}
void VehicleParent::SetRoll(float f)
{
    rollInput = Clamp(f, -1.0f, 1.0f);
}

void VehicleParent::InheritInput()
{
    const VehicleParent* from = inputInherit.Get();
    if (from == nullptr)
        return;
    accelInput = from->accelInput;
    brakeInput = from->brakeInput;
    steerInput = from->steerInput;
    ebrakeInput = from->ebrakeInput;
    pitchInput = from->pitchInput;
    yawInput = from->yawInput;
    rollInput = from->rollInput;
}

void VehicleParent::InheritInputOneShot()
{
    const VehicleParent* from = inputInherit.Get();
    if (from == nullptr)
        return;
    upshiftPressed = from->upshiftPressed;
    downshiftPressed = from->downshiftPressed;
}
