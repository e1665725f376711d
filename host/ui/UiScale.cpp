// UiScale: the player's UI scale in the host settings file.
#include "host/ui/UiScale.h"

#include "host/core/Log.h"
#include "host/platform/HostSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace host
{

namespace
{
constexpr const char* kKey = "ui-scale";

bool IsChoice(float scale)
{
    for (float choice : UiScale::kChoices)
        if (std::fabs(scale - choice) < 1e-3f)
            return true;
    return false;
}
} // namespace

float UiScale::Load(const HostSettings& settings)
{
    if (!settings.Has(kKey))
        return kDefault;
    const float value = settings.GetFloat(kKey, NAN);
    if (IsChoice(value))
        return value;
    // Every canvas reads the setting again after any change to the file: say it once per value.
    static std::string refused;
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    const std::string shown = std::isnan(value) ? settings.GetString(kKey, "(not a number)") : std::string(number);
    if (shown != refused)
    {
        refused = shown;
        LogWarning("host settings: ui-scale " + shown + " is none of 0.8, 1, 1.25, 1.5; using 1");
    }
    return kDefault;
}

bool UiScale::Save(HostSettings& settings, float scale)
{
    return settings.SetFloat(kKey, IsChoice(scale) ? scale : kDefault);
}

float UiScale::Next(float scale)
{
    for (float choice : kChoices)
        if (choice > scale + 1e-3f)
            return choice;
    return kChoices.front();
}

} // namespace host
