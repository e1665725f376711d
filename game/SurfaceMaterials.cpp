// SurfaceMaterials: the shared ground materials.
#include "game/SurfaceMaterials.h"

#include "game/data/SurfaceKinds.h"

#include <map>
#include <string>

namespace game
{

host::PhysicsMaterialRef SurfaceMaterial(std::string_view surface)
{
    // The transparent comparator lets find take the string_view directly, so a lookup that hits
    // builds no string.
    static std::map<std::string, host::PhysicsMaterialRef, std::less<>> materials;
    if (auto it = materials.find(surface); it != materials.end())
        return it->second;
    // Unknown names leave before the emplace below, so no null entry is ever stored and each such
    // call asks FindSurfaceKind again.
    const std::optional<SurfaceKind> kind = FindSurfaceKind(surface);
    if (!kind)
        return nullptr;
    auto material = std::make_shared<host::PhysicsMaterial>();
    material->dynamicFriction = kind->dynamicFriction;
    material->staticFriction = kind->staticFriction;
    material->name = std::string(surface);
    materials.emplace(std::string(surface), material);
    return material;
}

} // namespace game
