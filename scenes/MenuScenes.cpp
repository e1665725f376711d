// MenuScenes: the main menu.
#include "scenes/MenuScenes.h"

#include "scenes/CarTemplates.h"

#include "scenes/AdScenes.h"

#include "menu/MainMenuSceneBuilder.h"

namespace scenes
{

void BuildMainMenuScene(host::World& world)
{
    menu::BuildMainMenu(world, CarTemplates(world));
    AddMenuAdObjects(world);
}

} // namespace scenes
