#pragma once
// LevelContent: builds one level of a level scene from its definition: the start marker at the
// scene root and the mission object (inactive) holding the level's props, surfaces, checkpoints,
// coins, fail zones, finish and camera zones, each volume with its trigger component (Detection on
// fail zones, the finish and coins; CheckPointDetect and its chime on checkpoints; CamChanger on
// camera zones). Names, tags and layers are those the triggers read (docs/scenes.md). Main thread only.

#include "game/Level.h"
#include "game/data/LevelDefinition.h"

#include <string>

namespace host
{
class World;
}

namespace scenes
{

// Builds level and returns its record for LevelManager_734::m_level. Props without a surface of
// their own take groundSurface.
Level BuildLevelContent(host::World& world, const game::LevelDefinition& level,
                        const std::string& groundSurface);

// "Level08": the mission object's name; its start marker is "Level08 Start".
std::string LevelObjectName(int level);

} // namespace scenes
