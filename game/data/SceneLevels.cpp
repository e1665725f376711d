// SceneLevels: reads a scene file and its level files.
#include "game/data/SceneLevels.h"

#include "host/platform/AuthoredFile.h"
#include "game/data/LevelFile.h"
#include "game/data/SurfaceKinds.h"
#include "host/core/text/JsonReader.h"

namespace game
{

namespace
{
using host::Json;
using host::JsonReader;

// Reads a scene file into a SceneIndex, then, if asked, every level file it names into a
// SceneLevels. LoadSceneIndex checks the scene name, ground and list entries but opens no level
// file; LoadSceneLevels builds on it and stops at the first level that is refused. List order
// matters, since an entry's position is the level number its file must carry.
constexpr std::size_t kMaxLevels = 256;

// Looks at the text of the path alone, part by part, without touching the disk. "a/../b.json" is
// refused although it would stay inside the folder, while "a..b.json" passes because no whole part
// equals "..".
bool SafeRelative(const std::string& text)
{
    const std::filesystem::path p(text);
    if (text.empty() || p.is_absolute())
        return false;
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}
} // namespace

std::optional<SceneIndex> LoadSceneIndex(const std::filesystem::path& levelsDir, const std::string& scene,
                                         std::string& error)
{
    const std::filesystem::path file = levelsDir / (scene + ".json");
    std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
        return std::nullopt;

    JsonReader r(file.string());
    Json root;
    SceneIndex result;
    if (r.Parse(*text, root) && r.Header(root, "stuntdrive.scene", 1))
    {
        r.OnlyKeys(root, "/", {"format", "version", "scene", "ground", "levels"});
        if (r.String(root, "/", "scene", result.scene) && result.scene != scene)
            r.Fail("/scene", "expected \"" + scene + "\" (the file's name)");
        // The ground may be left out, which keeps the SceneGround defaults of 600 by 600 m of
        // asphalt.
        if (const Json* ground = r.Member(root, "/", "ground", false))
        {
            r.OnlyKeys(*ground, "/ground", {"width", "length", "surface"});
            r.Float(*ground, "/ground", "width", result.ground.width, 1.0f, 10000.0f);
            r.Float(*ground, "/ground", "length", result.ground.length, 1.0f, 10000.0f);
            if (r.String(*ground, "/ground", "surface", result.ground.surface) &&
                !FindSurfaceKind(result.ground.surface))
                r.Fail("/ground/surface",
                       "unknown surface; expected one of " + std::string(SurfaceKindList()));
        }
        const Json* levels = r.Member(root, "/", "levels", true);
        // At least one level is required. The Ok() in the loop condition stops at the first bad
        // entry, and skips the list altogether if an earlier field failed.
        if (levels != nullptr && r.ExpectArray(*levels, "/levels", 1, kMaxLevels))
            for (std::size_t i = 0; i < levels->size() && r.Ok(); ++i)
            {
                const std::string path = JsonReader::Join("/levels", i);
                // The type is tested first because get<std::string> needs a JSON string.
                if (!(*levels)[i].is_string() || !SafeRelative((*levels)[i].get<std::string>()))
                    r.Fail(path, "expected a relative file path inside the levels folder");
                else
                    result.levelFiles.push_back(levelsDir / (*levels)[i].get<std::string>());
            }
    }
    if (!r.Ok())
    {
        error = r.Error();
        return std::nullopt;
    }
    return result;
}

std::optional<SceneLevels> LoadSceneLevels(const std::filesystem::path& levelsDir, const std::string& scene,
                                           std::string& error)
{
    std::optional<SceneIndex> index = LoadSceneIndex(levelsDir, scene, error);
    if (!index)
        return std::nullopt;
    SceneLevels result{index->scene, index->ground, {}};
    for (std::size_t i = 0; i < index->levelFiles.size(); ++i)
    {
        // The index doubles as the expected level number: the third file in the list, i = 2, must
        // say "level": 2.
        std::optional<LevelDefinition> level =
            LoadLevelFile(index->levelFiles[i], static_cast<int>(i), error);
        if (!level)
            return std::nullopt;
        result.levels.push_back(std::move(*level));
    }
    return result;
}

} // namespace game
