/*
 * Answers the car's two session queries by following pointers from the world or the level record,
 * and turns a null link on the way into an empty result.
 */
#include "vehicle/LevelSessionLink.h"

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

#include "game/LevelManager_734.h"

namespace Kestrel
{

std::string ActiveSceneName(const host::World& world)
{
    const host::Scene* scene = world.ActiveScene();
    return scene != nullptr ? scene->name : std::string();
}

std::optional<StartPose> CurrentLevelStartPose()
{
    const Level* level = LevelManager_734::CurrentLevelRecord();
    if (level == nullptr)
        return std::nullopt;
    const host::GameObject* marker = level->Pos.Get();
    if (marker == nullptr)
        return std::nullopt;
    // The pose is held by value, so it does not follow the marker later.
    return StartPose{marker->GetTransform().Position(), marker->GetTransform().Rotation()};
}

} // namespace Kestrel
