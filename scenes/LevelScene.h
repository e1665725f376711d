#pragma once
// LevelScene: the builder of a level scene ("MyStuntMobile", "MySceneMobile"): ground, light, the
// chase camera, every level of the scene's level list (start markers and inactive mission objects),
// the session object with LevelManager_734 and CarSelection, the coin sound and the HUD. The session
// controller starts the chosen level when the scene's first frame runs. A scene whose level list is
// refused is built with only a camera and a message, and the reason is logged. Main thread only.

#include <string>

namespace host
{
class World;
}

namespace scenes
{

void BuildLevelScene(host::World& world, const std::string& sceneName);

} // namespace scenes
