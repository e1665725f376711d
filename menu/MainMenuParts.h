#pragma once
// MainMenuParts: the pieces BuildMainMenu (MainMenuSceneBuilder.h) assembles the menu scene from,
// one builder per group of panels, and the small binding helpers their buttons use. A button holds a
// weak handle to the menu controller, so a press after the menu is gone does nothing.
// For the menu's own builders only. Main thread only.

#include "menu/LevelListRecords.h"
#include "menu/MainMenuScript_734.h"
#include "menu/MenuWidgets.h"

#include "host/core/GameObject.h"
#include "host/core/Handle.h"

#include <functional>

class FreeModeDrive;

namespace menu
{

using MenuHandle = host::Handle<MainMenuScript_734>;

inline std::function<void()> Bind(MenuHandle menu, void (MainMenuScript_734::*operation)())
{
    return [menu, operation]
    {
        if (MainMenuScript_734* m = menu.Get())
            (m->*operation)();
    };
}
inline std::function<void()> Bind(MenuHandle menu, void (MainMenuScript_734::*operation)(int), int value)
{
    return [menu, operation, value]
    {
        if (MainMenuScript_734* m = menu.Get())
            (m->*operation)(value);
    };
}

// A title line at the top of a panel.
host::Text& PanelTitle(host::GameObject& panel, const std::string& name, const std::string& text);
// A back button in the bottom-left corner.
host::Button& BackButton(host::GameObject& panel, const std::string& name, std::function<void()> onClick);

// Panels 1 (main), 2 (mode), 8 (environment), 6 (settings) and 0 (exit), into menu.m_Panels.
void BuildMainPanel(host::GameObject& canvas, MainMenuScript_734& menu);
void BuildModePanel(host::GameObject& canvas, MainMenuScript_734& menu, FreeModeDrive& freeMode);
void BuildEnvironmentPanel(host::GameObject& canvas, MainMenuScript_734& menu);
void BuildSettingsPanel(host::GameObject& canvas, MainMenuScript_734& menu);
void BuildExitPanel(host::GameObject& canvas, MainMenuScript_734& menu);
// Panel 5 (garage): car caption, browse and paint buttons, price line, select/buy, free drive.
void BuildGaragePanel(host::GameObject& canvas, MainMenuScript_734& menu, FreeModeDrive& freeMode,
                      int paintButtons);
// Panels 3, 4 and 7: the tiers' level buttons with their locks, best times and medals.
void BuildLevelPanels(host::GameObject& canvas, MainMenuScript_734& menu, ParTimes parTimes);
// The coin balance, shown over every panel.
void BuildCoinBar(host::GameObject& canvas, MainMenuScript_734& menu);
// The not-enough-coins popup and the two loading overlays, on their own canvas above the panels.
void BuildOverlays(host::World& world, MainMenuScript_734& menu);

} // namespace menu
