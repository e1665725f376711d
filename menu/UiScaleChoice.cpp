// UiScaleChoice: the UI scale on the settings panel.
#include "menu/UiScaleChoice.h"

#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/Text.h"

#include <cmath>
#include <string>

namespace menu
{

void UiScaleChoice::OnEnable()
{
    if (const host::HostSettings* settings = host::Platform().settings)
        m_scale = host::UiScale::Load(*settings);
    Show();
}

void UiScaleChoice::Next()
{
    m_scale = host::UiScale::Next(m_scale);
    if (host::HostSettings* settings = host::Platform().settings)
        (void)host::UiScale::Save(*settings, m_scale);
    Show();
}

void UiScaleChoice::Show()
{
    if (host::Text* text = label.Get())
        text->text = "<b>UI " + std::to_string(static_cast<int>(std::lround(m_scale * 100.0f))) + " %</b>";
}

} // namespace menu
