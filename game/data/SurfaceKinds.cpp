// SurfaceKinds: the table of ground surfaces.
#include "game/data/SurfaceKinds.h"

#include <array>

namespace game
{

namespace
{
// Finds a surface by exact, case-sensitive name in a fixed table of dynamic and static friction.
// SurfaceKindList repeats the names by hand for error texts, so a new row must be added there too.
constexpr std::array<SurfaceKind, 6> kSurfaces = {{
    {"asphalt", 0.8f, 0.9f},
    {"concrete", 0.75f, 0.85f},
    {"dirt", 0.55f, 0.65f},
    {"grass", 0.45f, 0.55f},
    {"sand", 0.4f, 0.5f},
    {"ice", 0.05f, 0.08f},
}};
} // namespace

std::optional<SurfaceKind> FindSurfaceKind(std::string_view name)
{
    for (const SurfaceKind& kind : kSurfaces)
        if (kind.name == name)
            return kind;
    return std::nullopt;
}

std::string_view SurfaceKindList()
{
    return "asphalt, concrete, dirt, grass, sand, ice";
}

} // namespace game
