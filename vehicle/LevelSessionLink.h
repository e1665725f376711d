#pragma once
// LevelSessionLink: the two things the player car reads from the level session: the active scene's
// name and the current level's start marker pose (its first reset pose). Kept in one place so the
// car does not depend on the session's classes anywhere else. Main thread only.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

#include <optional>
#include <string>

namespace host
{
class World;
}

namespace Kestrel
{

struct StartPose
{
    host::Vector3 position;    // world (m)
    host::Quaternion rotation; // world
};

// Name of the active scene, or "" when none is open.
std::string ActiveSceneName(const host::World& world);
// World pose of the current level's start marker (LevelManager_734), when a live session controller
// is registered and its current level has a marker.
std::optional<StartPose> CurrentLevelStartPose();

} // namespace Kestrel
