// SceneMaterials: one placeholder material per name.
#include "scenes/SceneMaterials.h"

#include <map>

namespace scenes
{

// Looks the name up in a map that lives as long as the process and creates a material only on a
// miss, so the colour passed with a known name is ignored.
std::shared_ptr<host::Material> SharedMaterial(const std::string& name, host::Color colour)
{
    static std::map<std::string, std::shared_ptr<host::Material>, std::less<>> materials;
    auto it = materials.find(name);
    if (it != materials.end())
        return it->second;
    auto material = host::Material::Create(name);
    material->SetMainColor(colour);
    materials.emplace(name, material);
    return material;
}

} // namespace scenes
