// LevelLibrary: scene indexes and levels, each read once.
#include "scenes/LevelLibrary.h"

#include "game/AssetPaths.h"
#include "game/data/LevelFile.h"

#include <map>
#include <utility>

namespace scenes
{

namespace
{
// A changed assets root is a new entry.
std::string SceneKey(const std::string& scene)
{
    return (game::LevelsDir() / scene).string();
}
} // namespace

std::shared_ptr<const game::SceneIndex> SceneIndexOf(const std::string& scene, std::string& error)
{
    // Entries are not erased, so an index stays loaded until the program exits, even after callers
    // drop their pointers.
    static std::map<std::string, std::shared_ptr<const game::SceneIndex>> cache;
    const std::string key = SceneKey(scene);
    // A hit leaves error as the caller passed it, so success shows in the returned pointer, not in
    // an empty error.
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<game::SceneIndex> index = game::LoadSceneIndex(game::LevelsDir(), scene, error);
    // A failure returns before the emplace, so the next call reads the scene again.
    if (!index)
        return nullptr;
    auto shared = std::make_shared<const game::SceneIndex>(std::move(*index));
    cache.emplace(key, shared);
    return shared;
}

std::shared_ptr<const game::LevelDefinition> LevelOf(const std::string& scene, int level, std::string& error)
{
    static std::map<std::pair<std::string, int>, std::shared_ptr<const game::LevelDefinition>> cache;
    const auto key = std::make_pair(SceneKey(scene), level);
    // Checked before the index is fetched: a level already kept needs neither file.
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    const std::shared_ptr<const game::SceneIndex> index = SceneIndexOf(scene, error);
    if (!index)
        return nullptr;
    // Guards the indexing below. With 30 files, levels 0 to 29 pass, while -1 and 30 are refused;
    // an empty list refuses even level 0.
    if (level < 0 || static_cast<std::size_t>(level) >= index->levelFiles.size())
    {
        error = scene + " has no level " + std::to_string(level) + " (it has " +
                std::to_string(index->levelFiles.size()) + ")";
        return nullptr;
    }
    std::optional<game::LevelDefinition> definition =
        game::LoadLevelFile(index->levelFiles[static_cast<std::size_t>(level)], level, error);
    if (!definition)
        return nullptr;
    auto shared = std::make_shared<const game::LevelDefinition>(std::move(*definition));
    // Later calls for this scene and level share this one const object.
    cache.emplace(key, shared);
    return shared;
}

} // namespace scenes
