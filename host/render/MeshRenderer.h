#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its materials. Materials are
// shared assets (see Material.h): a change to one shows on every renderer that holds it; ask for
// InstancedMaterial() to change this renderer alone. Drawn while the component is enabled on an
// active object. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Bounds.h"
#include "host/render/detail/LiveRegistry.h"

#include <memory>
#include <vector>

namespace host
{

class Material;

class MeshRenderer : public ComponentOf<MeshRenderer>
{
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    // One per submesh; a mesh has one index list, so extra materials draw as extra passes.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, or nullptr.
    Material* SharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // A private copy of the first material, made on the first call and kept: changes to it show on
    // this renderer only. nullptr without a material.
    Material* InstancedMaterial();

    // The mesh's bounds carried into world space (the box around the moved box; m). A zero box at
    // the object's position without a mesh.
    Bounds WorldBounds() const;

    // Keep the base calls when overriding: they list this renderer for drawing.
    void OnEnable() override;
    void OnDisable() override;

    // Live renderers of every world (for backends; filter by world).
    template <class Fn> static void ForEachLive(Fn&& fn) { detail::LiveRegistry<MeshRenderer>::ForEach(fn); }

private:
    detail::LiveSlot m_slot;
    bool m_instanced = false;
};

} // namespace host
