/*
 * Finds a ground record by a linear scan that compares material pointers, so with duplicate keys
 * the earlier entry wins.
 */
#include "vehicle/GroundMaterialManager.h"

namespace Kestrel
{

const GroundMaterial* GroundMaterialManager::GetGroundMaterial(const host::PhysicsMaterial* material) const
{
    for (const GroundMaterial& entry : groundMaterials)
        if (entry.surfaceMaterial.get() == material)
            return &entry;
    return nullptr;
}

} // namespace Kestrel
