#pragma once
// LevelSurfaces: how the level builders dress a solid box: a textured material per surface finish
// (content/SurfaceTextures.h, one per finish for the process) and a box mesh whose texture
// coordinates are in metres over the finish's tile, so long decks and short blocks show the same
// texel size. Meshes are shared between boxes of the same size and finish. Main thread only.

#include "content/SurfaceTextures.h"

#include "host/core/math/Vector3.h"

#include <memory>

namespace host
{
class GameObject;
class Material;
} // namespace host

namespace scenes
{

std::shared_ptr<host::Material> FinishMaterial(content::SurfaceFinish finish);

// A child "Mesh" of parent at center (parent-local, m) showing a size box (m) in finish.
host::GameObject& AddSurfaceMesh(host::GameObject& parent, host::Vector3 center, host::Vector3 size,
                                 content::SurfaceFinish finish);

} // namespace scenes
