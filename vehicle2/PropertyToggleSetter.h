#pragma once
// PropertyToggleSetter: drive presets of a vehicle of the second family (normal, skid and crab
// steering in the shipped vehicles): each preset sets the steering limit, the transmission's
// skid-steer drive and the switches of every listed suspension toggle set. The change button of the
// input rig steps to the next preset, wrapping round. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <string>
#include <vector>

class SteeringControl;
class SuspensionPropertyToggle;
class Transmission;

struct IndividualPreset
{
    std::vector<bool> preset; // one per switch of that suspension's toggle set, in its order
};

struct PropertyTogglePreset
{
    bool limitSteer = true;
    bool skidSteerTransmission = false;
    std::vector<IndividualPreset> wheels; // one per entry of suspensionProperties
};

class PropertyToggleSetter : public host::ComponentOf<PropertyToggleSetter>
{
public:
    host::Handle<SteeringControl> steerer;
    host::Handle<Transmission> transmission;
    std::vector<host::Handle<SuspensionPropertyToggle>> suspensionProperties;
    std::vector<PropertyTogglePreset> presets;
    int currentPreset = 0;
    std::string changeButton;

    void Update() override;
    // Selects preset modulo the number of presets (a negative index counts back from the last);
    // without presets nothing changes.
    void ChangePreset(int preset);

private:
    bool m_warnedEmpty = false;
};

// The three presets of a four-wheeled vehicle: 0 normal (front steers, every wheel drives), 1 skid
// (no steering, tracks driven as a skid steer), 2 crab (all four steer the same way).
void AddDrivePresets(PropertyToggleSetter& setter, int wheelCount);
