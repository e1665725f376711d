// MenuScenes: the main menu.
#include "scenes/MenuScenes.h"
#include "scenes/VehicleLabLink.h"

#include "scenes/CarTemplates.h"

#include "scenes/AdScenes.h"

#include "menu/MainMenuSceneBuilder.h"

namespace scenes
{

void BuildMainMenuScene(host::World& world)
{
    menu::BuildMainMenu(world, CarTemplates(world));
    AddMenuAdObjects(world);
    AddVehicleLabLink(world); // the second vehicle family's lab, beside the menu's own panels
}

} // namespace scenes
