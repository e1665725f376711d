// PropertyToggleSetter: the preset cycle and applying a preset.
#include "vehicle2/PropertyToggleSetter.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/SteeringControl.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/SuspensionProperties.h"
#include "vehicle2/Transmission.h"

#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

void PropertyToggleSetter::Update()
{
    // Stepping past the last preset is fine here, as ChangePreset wraps the index.
    if (!changeButton.empty() && host::Input() != nullptr && host::Input()->GetButtonDown(changeButton))
        ChangePreset(currentPreset + 1);
}

void PropertyToggleSetter::ChangePreset(int preset)
{
    const int n = static_cast<int>(presets.size());
    // Returning here also keeps the modulo below from dividing by zero.
    if (n == 0)
    {
        family::WarnOnce(m_warnedEmpty, "drive presets: none to change to");
        return;
    }
    // The remainder of a negative number is negative in C++, hence the second modulo. With three
    // presets, -1 gives -1, then 2, and stays 2; 3 gives 0.
    currentPreset = ((preset % n) + n) % n;
    const PropertyTogglePreset& p = presets[static_cast<std::size_t>(currentPreset)];
    if (SteeringControl* s = steerer.Get())
        s->limitSteer = p.limitSteer;
    if (Transmission* t = transmission.Get())
        t->skidSteerDrive = p.skidSteerTransmission;
    // Suspensions and preset wheels are paired by index, and the shorter list ends the loop, so
    // unmatched entries keep their switches.
    for (std::size_t i = 0; i < suspensionProperties.size() && i < p.wheels.size(); ++i)
    {
        SuspensionPropertyToggle* toggle = suspensionProperties[i].Get();
        if (toggle == nullptr)
            continue;
        const std::vector<bool>& switches = p.wheels[i].preset;
        // Switches beyond the toggle set are ignored.
        for (std::size_t j = 0; j < switches.size() && j < toggle->properties.size(); ++j)
            toggle->properties[j].toggled = switches[j];
        // Called once all switches of this toggle set are written, so the suspension never updates
        // from a half-applied preset.
        if (Suspension* s = toggle->sus.Get())
            s->UpdateProperties();
    }
}

// Replaces the whole preset list but applies nothing: currentPreset and the suspensions stay as
// they are until ChangePreset runs.
void AddDrivePresets(PropertyToggleSetter& setter, int wheelCount)
{
    // Each toggle set holds: steer enable, steer invert, drive enable, skid-steer brake.
    auto preset = [&](bool limit, bool skid, auto perWheel) {
        PropertyTogglePreset p;
        p.limitSteer = limit;
        p.skidSteerTransmission = skid;
        for (int i = 0; i < wheelCount; ++i)
            p.wheels.push_back(perWheel(i));
        return p;
    };
    // Relies on suspensionProperties listing the front wheels first: with four wheels, entries 0
    // and 1 steer in the normal preset and 2 and 3 do not.
    const auto front = [](int i) { return i < 2; };
    setter.presets = {
        preset(true, false, [&](int i) { return IndividualPreset{{front(i), false, true, false}}; }),
        preset(true, true, [](int) { return IndividualPreset{{false, false, true, true}}; }),
        preset(false, false, [](int) { return IndividualPreset{{true, false, true, false}}; }),
    };
}
