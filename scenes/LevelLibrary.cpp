// LevelLibrary: cached level lists.
#include "scenes/LevelLibrary.h"

#include "game/AssetPaths.h"

#include <map>

namespace scenes
{

std::shared_ptr<const game::SceneLevels> LevelsOf(const std::string& scene, std::string& error)
{
    static std::map<std::string, std::shared_ptr<const game::SceneLevels>> cache;
    const std::string key = (game::LevelsDir() / scene).string(); // a changed assets root is a new entry
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<game::SceneLevels> levels = game::LoadSceneLevels(game::LevelsDir(), scene, error);
    if (!levels)
        return nullptr;
    auto shared = std::make_shared<const game::SceneLevels>(std::move(*levels));
    cache.emplace(key, shared);
    return shared;
}

} // namespace scenes
