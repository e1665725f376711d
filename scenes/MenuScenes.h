#pragma once
// MenuScenes: the builder of the main menu scenes (build index 1, "MyMainMenu_734" and
// "MyMainMenu"): the menu's own builder (menu/MainMenuSceneBuilder.h) given this world's car
// templates, so the garage shows and paints the cars the levels spawn, and then the ad layer's icons
// and loaders (AdScenes.h). Main thread only.

namespace host
{
class World;
}

namespace scenes
{

void BuildMainMenuScene(host::World& world);

} // namespace scenes
