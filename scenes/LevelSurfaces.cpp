// LevelSurfaces: textured boxes for level surfaces.
#include "scenes/LevelSurfaces.h"

#include "scenes/MeshObjects.h"

#include "content/TiledBox.h"

#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/Texture.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace scenes
{

namespace
{
// Boxes closer in size than a centimetre share a mesh.
std::tuple<int, int, int, int> Key(host::Vector3 size, content::SurfaceFinish finish)
{
    // Rounding to whole centimetres makes 4.00 m and 4.004 m both 400, while 4.006 m becomes 401.
    // Boxes that share a key all show the mesh of whichever was built first.
    auto cm = [](float v) { return static_cast<int>(std::lround(v * 100.0f)); };
    // The finish belongs in the key because its tile size is baked into the mesh's texture
    // coordinates.
    return {cm(size.x), cm(size.y), cm(size.z), static_cast<int>(finish)};
}

float GlossOf(content::SurfaceFinish finish)
{
    switch (finish)
    {
    case content::SurfaceFinish::Ice:
        return 0.8f;
    case content::SurfaceFinish::MetalPlate:
        return 0.55f;
    case content::SurfaceFinish::Asphalt:
    case content::SurfaceFinish::Concrete:
    case content::SurfaceFinish::Kerb:
    case content::SurfaceFinish::Checker:
        return 0.15f;
    default:
        return 0.05f;
    }
}
} // namespace

// Made on first use and then shared, so a change to the returned material shows on every box of
// that finish.
std::shared_ptr<host::Material> FinishMaterial(content::SurfaceFinish finish)
{
    static std::array<std::shared_ptr<host::Material>, content::kSurfaceFinishCount> materials;
    std::shared_ptr<host::Material>& material = materials[static_cast<std::size_t>(finish)];
    if (!material)
    {
        std::shared_ptr<host::Texture> texture = content::SurfaceTexture(finish);
        // The name is read before the texture is moved away below. Without a texture the material
        // is still made, with nothing after the prefix.
        material = host::Material::Create("Surface " + (texture ? std::string(texture->Name()) : std::string()));
        material->SetMainTexture(std::move(texture));
        material->SetFloat("gloss", GlossOf(finish));
    }
    return material;
}

host::GameObject& AddSurfaceMesh(host::GameObject& parent, host::Vector3 center, host::Vector3 size,
                                 content::SurfaceFinish finish)
{
    static std::map<std::tuple<int, int, int, int>, std::shared_ptr<host::Mesh>> meshes;
    std::shared_ptr<host::Mesh>& mesh = meshes[Key(size, finish)];
    if (!mesh)
        mesh = content::TiledBox(size, content::TileMetres(finish));
    // The mesh already has its full size, so the child stays at scale one. Scaling it would
    // stretch the texture.
    return AddMeshChild(parent, mesh, center, host::Vector3::One(), FinishMaterial(finish));
}

} // namespace scenes
