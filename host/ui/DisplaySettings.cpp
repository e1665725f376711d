// DisplaySettings: the window's mode and size in the host settings file.
#include "host/ui/DisplaySettings.h"

#include "host/core/Log.h"
#include "host/platform/HostSettings.h"

#include <string>

namespace host
{

namespace
{
constexpr const char* kModeKey = "display-mode";
constexpr const char* kWidthKey = "window-width";
constexpr const char* kHeightKey = "window-height";

// An absent key gives the fallback silently; a present value outside low..high, both ends
// included, logs one line and gives it too.
int Dimension(const HostSettings& settings, const char* key, int fallback, int low, int high)
{
    if (!settings.Has(key))
        return fallback;
    // The default of -1 lies below both minimums passed in, so wherever GetInt falls back to it
    // the range test fails and the warning is logged.
    const int value = settings.GetInt(key, -1);
    if (value >= low && value <= high)
        return value;
    LogWarning("host settings: " + std::string(key) + " must be a whole number from " + std::to_string(low) +
               " to " + std::to_string(high) + "; keeping " + std::to_string(fallback));
    return fallback;
}
} // namespace

// Save writes these names and Load matches against them, so renaming one makes files already
// written fall back to windowed.
std::string_view DisplaySettings::ModeName(Mode mode)
{
    switch (mode)
    {
    case Mode::Borderless:
        return "borderless";
    case Mode::Fullscreen:
        return "fullscreen";
    case Mode::Windowed:
        break;
    }
    return "windowed";
}

std::string_view DisplaySettings::ModeCaption(Mode mode)
{
    switch (mode)
    {
    case Mode::Borderless:
        return "Borderless";
    case Mode::Fullscreen:
        return "Fullscreen";
    case Mode::Windowed:
        break;
    }
    return "Window";
}

std::optional<DisplaySettings> DisplaySettings::Load(const HostSettings& settings)
{
    // One key is enough to go on: a file holding only window-width 1600 gives a windowed 1600 x
    // 720.
    if (!settings.Has(kModeKey) && !settings.Has(kWidthKey) && !settings.Has(kHeightKey))
        return std::nullopt;
    DisplaySettings display;
    if (settings.Has(kModeKey))
    {
        const std::string name = settings.GetString(kModeKey, "");
        bool known = false;
        // Comparing through ModeName makes Load accept exactly the words Save writes, case
        // included. A mode added to the enum is found only once kModeCount covers it.
        for (int m = 0; m < kModeCount; ++m)
            if (ModeName(static_cast<Mode>(m)) == name)
            {
                display.mode = static_cast<Mode>(m);
                known = true;
            }
        if (!known)
            LogWarning("host settings: display-mode '" + name +
                       "' is none of windowed, borderless, fullscreen; "
                       "keeping windowed");
    }
    display.width = Dimension(settings, kWidthKey, display.width, kMinWidth, kMaxWidth);
    display.height = Dimension(settings, kHeightKey, display.height, kMinHeight, kMaxHeight);
    return display;
}

bool DisplaySettings::Save(HostSettings& settings) const
{
    // All three, each written at once; the window reads them together in its next frame.
    const bool saved = settings.SetString(kModeKey, ModeName(mode));
    // The mode's result is tested last, so a failed mode write does not keep the sizes from being
    // written. A failed width write does skip the height.
    return settings.SetInt(kWidthKey, width) && settings.SetInt(kHeightKey, height) && saved;
}

} // namespace host
