#pragma once
// LevelLibrary: the level scenes' authored levels, read from assets/levels as they are first asked for
// and kept (authored files do not change while the game runs): the scene file alone gives the ground
// and how many levels there are, and a level's own file is read only when that level is played or
// looked at, so starting a level reads two files, not the whole scene. Main thread only.

#include "game/data/LevelDefinition.h"
#include "game/data/SceneLevels.h"

#include <memory>
#include <string>

namespace scenes
{

// The scene's index, or nullptr with error set.
std::shared_ptr<const game::SceneIndex> SceneIndexOf(const std::string& scene, std::string& error);

// Level `level` of the scene, or nullptr with error set (a level outside the scene's list, or a file
// refused with its path inside it and the reason). A refused file is tried again next time, so a fixed
// file is picked up by the next load.
std::shared_ptr<const game::LevelDefinition> LevelOf(const std::string& scene, int level, std::string& error);

} // namespace scenes
