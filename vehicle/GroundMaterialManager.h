#pragma once
// GroundMaterialManager: the scene's table of ground materials, looked up by physics material
// identity. One per scene; the player car takes the first one it finds. Main thread only.

#include "host/core/Component.h"
#include "host/physics/PhysicsMaterial.h"
#include "vehicle/GroundMaterial.h"

#include <vector>

namespace Kestrel
{

class GroundMaterialManager : public host::ComponentOf<GroundMaterialManager>
{
public:
    std::vector<GroundMaterial> groundMaterials;

    // The first entry whose surfaceMaterial is this very material (an entry without material
    // matches a collider without one), or nullptr. The pointer stays valid while the list is unchanged.
    const GroundMaterial* GetGroundMaterial(const host::PhysicsMaterial* material) const;
};

} // namespace Kestrel
