// MenuScenes: the first scene and the main menu.
#include "scenes/MenuScenes.h"
#include "scenes/VehicleLabLink.h"

#include "scenes/CarTemplates.h"

#include "game/AnalyticsStartup.h"
#include "game/FirstScenePlaceholder.h"
#include "menu/MainMenuSceneBuilder.h"

#include "host/core/World.h"
#include "host/render/Camera.h"

namespace scenes
{

void BuildFirstScene(host::World& world)
{
    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    world.CreateObject("Main Camera").AddComponent<host::Camera>();
    world.CreateObject("FirstScene").AddComponent<FirstScenePlaceholder>();
}

void BuildMainMenuScene(host::World& world)
{
    menu::BuildMainMenu(world, CarTemplates(world));
    AddVehicleLabLink(world); // the second vehicle family's lab, beside the menu's own panels
}

} // namespace scenes
