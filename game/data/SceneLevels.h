#pragma once
// SceneLevels: the level list of one level scene, read from its scene file
// ("assets/levels/<scene>.json", docs/data-formats.md) together with every level file it names; and
// SceneIndex, the scene file alone (the ground and the names of the level files), for a game that
// reads only the level it plays. Entry i of either list is level index i (the stored level number
// indexes it directly). Pure loaders; the caller decides what to cache. Main thread only.

#include "game/data/LevelDefinition.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game
{

struct SceneGround
{
    float width = 600.0f;  // x extent (m)
    float length = 600.0f; // z extent (m)
    std::string surface = "asphalt";
};

struct SceneIndex
{
    std::string scene;
    SceneGround ground;
    std::vector<std::filesystem::path> levelFiles; // by level index, inside the levels folder
};

struct SceneLevels
{
    std::string scene;
    SceneGround ground;
    std::vector<LevelDefinition> levels; // by level index
};

// Loads levelsDir/<scene>.json alone: its ground and its checked list of level files (paths
// relative to levelsDir; absolute paths and ".." are refused).
[[nodiscard]] std::optional<SceneIndex> LoadSceneIndex(const std::filesystem::path& levelsDir,
                                                       const std::string& scene, std::string& error);

// Loads levelsDir/<scene>.json and the level files it lists (paths relative to levelsDir; absolute
// paths and ".." are refused). Any refused file refuses the whole list: a scene with a hole in its
// level list would crash the first player who picks that level.
[[nodiscard]] std::optional<SceneLevels> LoadSceneLevels(const std::filesystem::path& levelsDir,
                                                         const std::string& scene, std::string& error);

} // namespace game
