#pragma once
// MenuScenes: the builders of the first scene (build index 0) and of the main menu scenes (build
// index 1, "MyMainMenu_734" and "MyMainMenu"). The first scene is a placeholder until the
// consent/splash work lands: it opens build index 1 at once. The main menu is the menu's own builder
// (menu/MainMenuSceneBuilder.h) given this world's car templates, so the garage shows and paints the
// cars the levels spawn. Main thread only.

namespace host
{
class World;
}

namespace scenes
{

void BuildFirstScene(host::World& world);
void BuildMainMenuScene(host::World& world);

} // namespace scenes
