#pragma once
// BasicInput: drives a vehicle of the second family from the input rig (keyboard, game pad and
// on-screen controls all feed the rig). Each control is named in the scene; an empty name is not read.
// Besides the named controls, key codes can be bound for the boost and shift buttons (-1: none), so
// the keyboard's and pad's keys reach them without an on-screen button. Frame presses in Update,
// held values in FixedUpdate. Main thread only.

#include "host/core/Component.h"

#include <string>

class VehicleParent;

class BasicInput : public host::ComponentOf<BasicInput>
{
public:
    VehicleParent* vp = nullptr;
    std::string accelAxis, brakeAxis, steerAxis, ebrakeAxis, boostButton, upshiftButton, downshiftButton,
        pitchAxis, yawAxis, rollAxis;
    int boostKey = -1, upshiftKey = -1, downshiftKey = -1;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};
