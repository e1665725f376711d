#pragma once
// SurfaceKinds: the ground surfaces a level may name, with the friction each one gives the host's
// physics material. The vehicle code grades grip per material itself; these numbers only matter for
// bodies sliding on the ground (props, a car on its roof). Pure data, safe from any thread.

#include <optional>
#include <string_view>

namespace game
{

struct SurfaceKind
{
    std::string_view name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
};

// The known surfaces, or nullopt for a name that is not one of them.
std::optional<SurfaceKind> FindSurfaceKind(std::string_view name);
// "asphalt, concrete, ..." for error messages.
std::string_view SurfaceKindList();

} // namespace game
