// UiScaleChoice: the UI scale on the settings panel.
#include "menu/UiScaleChoice.h"

#include "host/core/World.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

#include <cmath>
#include <string>

namespace menu
{

// Steps the UI scale through the host's choices, stores it and keeps the caption and the fit note
// in line with it. Enabling and pressing both end in Show, which writes the caption and has Update
// judge the note afresh; later frames rewrite the note only when the drawn percentage moves.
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
    // Minus one matches no drawn percentage, so the note is always judged again. Going from 100 to
    // 125 in a window that only fits 100 leaves the drawn value unchanged, and the note would
    // otherwise stay empty.
    m_notedPercent = -1;
    Update();
}

void UiScaleChoice::Update()
{
    const host::Canvas* menu = canvas.Get();
    const host::UiSystem* ui = GetWorld().GetSystem<host::UiSystem>();
    host::Text* line = note.Get();
    if (menu == nullptr || ui == nullptr || line == nullptr)
        return;
    const int shown = static_cast<int>(std::lround(menu->ShownUiScale(ui->ScreenSize()) * 100.0f));
    if (shown == m_notedPercent)
        return;
    m_notedPercent = shown;
    line->text = shown < static_cast<int>(std::lround(m_scale * 100.0f))
                     ? "Menus at " + std::to_string(shown) + " % to fit this window"
                     : std::string();
}

} // namespace menu
