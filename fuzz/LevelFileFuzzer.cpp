// libFuzzer target over the level file reader: any bytes are either refused with a
// "<file>: <path>: <reason>" message or give a level whose places and sizes are finite and inside
// the world.
#include "FuzzChecks.h"
#include "game/data/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::LevelDefinition> level = game::ParseLevelFile(text, "level04.json", 4, error);
    if (!level)
    {
        fuzz::Require(error.rfind("level04.json: ", 0) == 0, "a refusal names the file");
        return 0;
    }
    fuzz::Require(fuzz::Within(level->startPosition, 5000.0f), "the start inside the world");
    fuzz::Require(level->path.size() >= 2, "a path to drive");
    for (const game::LevelProp& prop : level->props)
        fuzz::Require(fuzz::Within(prop.position, 5000.0f) && fuzz::Within(prop.size, 10000.0f) && fuzz::Within(prop.rotation, 10000.0f),
                "props inside the world");
    for (const host::Vector3& coin : level->coins)
        fuzz::Require(fuzz::Within(coin, 5000.0f), "coins inside the world");
    fuzz::Require(game::BoxContains(level->finish, level->path.back()), "the path ends in the finish");
    return 0;
}
