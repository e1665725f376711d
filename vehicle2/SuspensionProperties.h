#pragma once
// SuspensionToggledProperty and SuspensionPropertyToggle: a switch set a wheel mount can carry, which
// presets copy into its steer, drive and hand-brake switches (Suspension::UpdateProperties).

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <vector>

class Suspension;

struct SuspensionToggledProperty
{
    enum class Properties
    {
        steerEnable = 0,
        steerInvert = 1,
        driveEnable = 2,
        driveInvert = 3,
        ebrakeEnable = 4,
        skidSteerBrake = 5,
    };
    Properties property = Properties::steerEnable;
    bool toggled = false;
};

class SuspensionPropertyToggle : public host::ComponentOf<SuspensionPropertyToggle>
{
public:
    std::vector<SuspensionToggledProperty> properties;
    host::Handle<Suspension> sus;
};
