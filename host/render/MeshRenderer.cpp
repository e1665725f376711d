/*
 * Keeps a renderer's material list, derives its world box and enters it in the live registry. The
 * first material starts out shared and is replaced by a clone once a private one is asked for.
 * OnEnable and OnDisable pair up through m_slot, which remembers the registry entry.
 */
#include "host/render/MeshRenderer.h"

#include "host/core/GameObject.h"
#include "host/render/Material.h"
#include "host/render/MeshFilter.h"

namespace host
{

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other), materials(other.materials), castShadows(other.castShadows),
      receiveShadows(other.receiveShadows)
{
    // m_instanced stays false: the copy makes its own private material when it asks for one.
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
    // The new material is shared again, so the next InstancedMaterial() clones it instead of
    // handing out the shared asset for editing.
    m_instanced = false;
}

Material* MeshRenderer::InstancedMaterial()
{
    if (materials.empty() || materials.front() == nullptr)
        return nullptr;
    if (!m_instanced)
    {
        materials.front() = materials.front()->Clone();
        m_instanced = true;
    }
    return materials.front().get();
}

Bounds MeshRenderer::WorldBounds() const
{
    const Transform& transform = GetTransform();
    const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    if (filter == nullptr || filter->mesh == nullptr)
        return Bounds{transform.Position(), Vector3::Zero()};
    const Bounds local = filter->mesh->Bounds();
    const Matrix4x4 m = transform.LocalToWorldMatrix();
    // Arvo's method: the world box of a moved box from the absolute values of the matrix.
    Vector3 center = m.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
    {
        // Half extents of (1, 1, 1) turned 45 degrees about y give 0.707 + 0 + 0.707 = 1.414 along
        // x; without Abs, opposite signs would cancel and shrink the box.
        float e = 0.0f;
        for (int col = 0; col < 3; ++col)
            e += Mathf::Abs(m.At(row, col)) * local.extents[col];
        extents[row] = e;
    }
    return Bounds{center, extents};
}

void MeshRenderer::OnEnable()
{
    detail::LiveRegistry<MeshRenderer>::Add(*this, m_slot);
}

void MeshRenderer::OnDisable()
{
    detail::LiveRegistry<MeshRenderer>::Remove(m_slot);
}

} // namespace host
