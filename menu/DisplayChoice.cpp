// DisplayChoice: window mode and resolution on the settings panel.
#include "menu/DisplayChoice.h"

#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/Text.h"

#include <string>

namespace menu
{

void DisplayChoice::OnEnable()
{
    // Loaded at each opening because F11 or a dragged window edge can change the file meanwhile.
    // With nothing stored the defaults are shown; without a settings service m_display keeps what
    // it had.
    if (const host::HostSettings* settings = host::Platform().settings)
        m_display = host::DisplaySettings::Load(*settings).value_or(host::DisplaySettings{});
    Show();
}

void DisplayChoice::NextMode()
{
    // Wraps from the last mode to the first, which needs the enum to count up from 0 without gaps.
    m_display.mode = static_cast<host::DisplaySettings::Mode>((static_cast<int>(m_display.mode) + 1) %
                                                              host::DisplaySettings::kModeCount);
    Store();
}

void DisplayChoice::NextResolution()
{
    // The next offered size above the current one, round to the smallest after the largest.
    const auto& sizes = host::DisplaySettings::kResolutions;
    std::size_t next = 0;
    // Compares width first and then height, provided heights stay below 10000: 1280 x 720 becomes
    // 12800720. The list must be in ascending order. A dragged size that is not in it moves to the
    // next larger one, and if none is larger, next stays 0.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].first * 10000 + sizes[i].second > m_display.width * 10000 + m_display.height)
        {
            next = i;
            break;
        }
    m_display.width = sizes[next].first;
    m_display.height = sizes[next].second;
    Store();
}

// Only writes the file; the window system sees the change there and applies it.
void DisplayChoice::Store()
{
    if (host::HostSettings* settings = host::Platform().settings)
        (void)m_display.Save(*settings);
    Show();
}

void DisplayChoice::Show()
{
    if (host::Text* mode = modeLabel.Get())
        mode->text = "<b>" + std::string(host::DisplaySettings::ModeCaption(m_display.mode)) + "</b>";
    if (host::Text* size = resolutionLabel.Get())
        size->text =
            "<b>" + std::to_string(m_display.width) + " x " + std::to_string(m_display.height) + "</b>";
}

} // namespace menu
