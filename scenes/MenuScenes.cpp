// MenuScenes: the main menu.
#include "scenes/MenuScenes.h"
#include "scenes/VehicleLabLink.h"

#include "scenes/CarTemplates.h"
#include "scenes/LevelLibrary.h"

#include "scenes/AdScenes.h"

#include "menu/MainMenuSceneBuilder.h"

namespace scenes
{

void BuildMainMenuScene(host::World& world)
{
    // The level lists' medals need the par times of the stunt scene's levels: each level's file is
    // read when its list first opens (the level library keeps it for the process), not while the
    // menu builds.
    menu::BuildMainMenu(world, CarTemplates(world), menu::DefaultMenuLinks(),
                        [](int level) -> std::optional<float>
                        {
                            std::string error;
                            if (const auto definition = LevelOf(menu::LevelListRecords::kScene, level, error))
                                return definition->parTime;
                            return std::nullopt;
                        });
    AddMenuAdObjects(world);
    AddVehicleLabLink(world); // the second vehicle family's lab, beside the menu's own panels
}

} // namespace scenes
