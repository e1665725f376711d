#pragma once
// MainMenuSceneBuilder: builds the main menu scene (build index 1, "MyMainMenu_734", "MyMainMenu"):
// the garage stage with its turntable and one garage car per car template, the camera and light, the
// menu controller MainMenuScript_734 with its click sound, the panels 0-8 with their buttons, the
// coin bar and the overlays. Object names are listed in docs/menu.md; tests and scripts press
// buttons by them.
//
// carTemplates are the level's car templates by car index (scenes' CarTemplates); the garage copies
// their looks and shares their body materials, so a garage paint shows on the car in the level.
// parTimes gives the level buttons' medals their par (LevelListRecords.h); it is asked only when a
// level list opens. Main thread only.

#include "menu/LevelListRecords.h"
#include "menu/MenuLinks.h"

#include "host/core/GameObject.h"
#include "host/core/Handle.h"

#include <vector>

namespace host
{
class World;
}

namespace menu
{

void BuildMainMenu(host::World& world, const std::vector<host::Handle<host::GameObject>>& carTemplates,
                   const MenuLinks& links = DefaultMenuLinks(), ParTimes parTimes = {});

} // namespace menu
