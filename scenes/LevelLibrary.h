#pragma once
// LevelLibrary: the level lists of the level scenes, read from assets/levels once per process and
// kept (authored files do not change while the game runs). Main thread only.

#include "game/data/SceneLevels.h"

#include <memory>
#include <string>

namespace scenes
{

// The scene's level list, or nullptr with error set (a refused list is tried again next time, so a
// fixed file is picked up by the next load).
std::shared_ptr<const game::SceneLevels> LevelsOf(const std::string& scene, std::string& error);

} // namespace scenes
