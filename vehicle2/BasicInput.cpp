// BasicInput: named rig controls into the vehicle's setters.
#include "vehicle2/BasicInput.h"

#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace
{
// Passes rig axes, buttons and optional key codes on to the VehicleParent found in Awake. Shift
// presses are read per frame in Update, since a fixed step could miss a press, while held values
// are written in FixedUpdate. A negative key code counts as unbound and never reaches the rig.
bool KeyDown(const host::InputRig& rig, int key)
{
    return key >= 0 && rig.GetKeyDown(key);
}
bool KeyHeld(const host::InputRig& rig, int key)
{
    return key >= 0 && rig.GetKey(key);
}
} // namespace

void BasicInput::Awake()
{
    vp = GetGameObject().GetComponent<VehicleParent>();
}

void BasicInput::Update()
{
    if (vp == nullptr)
        return;
    const host::InputRig& rig = *host::Input();
    // Button and key going down in the same frame still make one shift.
    if ((!upshiftButton.empty() && rig.GetButtonDown(upshiftButton)) || KeyDown(rig, upshiftKey))
        vp->PressUpshift();
    if ((!downshiftButton.empty() && rig.GetButtonDown(downshiftButton)) || KeyDown(rig, downshiftKey))
        vp->PressDownshift();
}

void BasicInput::FixedUpdate()
{
    if (vp == nullptr)
        return;
    const host::InputRig& rig = *host::Input();
    if (!accelAxis.empty())
        vp->SetAccel(rig.GetAxis(accelAxis));
    if (!brakeAxis.empty())
        vp->SetBrake(rig.GetAxis(brakeAxis));
    if (!steerAxis.empty())
        vp->SetSteer(rig.GetAxis(steerAxis));
    if (!ebrakeAxis.empty())
        vp->SetEbrake(rig.GetAxis(ebrakeAxis));
    // With neither a button nor a key bound the flag is not written, so a value set elsewhere
    // survives.
    if (!boostButton.empty() || boostKey >= 0)
        vp->boostButton = (!boostButton.empty() && rig.GetButton(boostButton)) || KeyHeld(rig, boostKey);
    if (!pitchAxis.empty())
        vp->SetPitch(rig.GetAxis(pitchAxis));
    if (!yawAxis.empty())
        vp->SetYaw(rig.GetAxis(yawAxis));
    if (!rollAxis.empty())
        vp->SetRoll(rig.GetAxis(rollAxis));
    // The shift button's name is read as an axis here; ContinuousTransmission moves its manual
    // ratio by this value.
    if (!upshiftButton.empty())
        vp->upshiftHold = rig.GetAxis(upshiftButton);
    if (!downshiftButton.empty())
        vp->downshiftHold = rig.GetAxis(downshiftButton);
}
