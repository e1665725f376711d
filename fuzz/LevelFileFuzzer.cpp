// libFuzzer target over the level file reader: any bytes are either refused with a
// "<file>: <path>: <reason>" message or give a level whose places and sizes are finite and inside
// the world.
#include "game/data/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool Within(host::Vector3 v, float limit)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= limit &&
           std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::LevelDefinition> level = game::ParseLevelFile(text, "level04.json", 4, error);
    if (!level)
    {
        Require(error.rfind("level04.json: ", 0) == 0, "a refusal names the file");
        return 0;
    }
    Require(Within(level->startPosition, 5000.0f), "the start inside the world");
    Require(level->path.size() >= 2, "a path to drive");
    for (const game::LevelProp& prop : level->props)
        Require(Within(prop.position, 5000.0f) && Within(prop.size, 10000.0f) && Within(prop.rotation, 10000.0f),
                "props inside the world");
    for (const host::Vector3& coin : level->coins)
        Require(Within(coin, 5000.0f), "coins inside the world");
    Require(game::BoxContains(level->finish, level->path.back()), "the path ends in the finish");
    return 0;
}
