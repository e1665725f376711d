#pragma once
// MenuScenes: the builders of the first scene (build index 0) and of the main menu scenes (build
// index 1, "MyMainMenu_734" and "MyMainMenu"), as placeholders until the consent/splash and menu
// work lands: the first scene opens build index 1 at once; the menu lets a mode, a car and a level
// be chosen and starts the level. Main thread only.

namespace host
{
class World;
}

namespace scenes
{

void BuildFirstScene(host::World& world);
void BuildMenuPlaceholderScene(host::World& world);

} // namespace scenes
