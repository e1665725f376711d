/*
 * Keeps a collider's settings and forwards changes to the PhysicsScene it is registered with.
 * Settings made before registration are just stored. The first enable registers; later enables and
 * disables only switch the registered collider, until destruction unregisters it.
 */
#include "host/physics/Collider.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"

namespace host
{

void Collider::SetTrigger(bool trigger)
{
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCarriesMass(bool carriesMass)
{
    if (m_carriesMass == carriesMass)
        return;
    m_carriesMass = carriesMass;
    if (m_scene != nullptr && m_id)
        m_scene->Physics().SetColliderCarriesMass(m_id, m_carriesMass);
}

void Collider::SetSharedMaterial(PhysicsMaterialRef material)
{
    m_material = std::move(material);
    // Passes the member, as the parameter has been moved from.
    if (m_scene != nullptr && m_id)
        m_scene->Physics().SetColliderMaterial(m_id, m_material);
}

Bounds Collider::GetBounds() const
{
    return m_scene != nullptr ? m_scene->Physics().ColliderBounds(m_id) : Bounds{};
}

void Collider::ShapeChanged()
{
    if (m_scene != nullptr)
        m_scene->ColliderChanged(*this);
}

void Collider::OnEnable()
{
    if (m_scene == nullptr)
    {
        // Without a PhysicsScene m_scene stays null, so the next enable tries again.
        if (PhysicsScene* scene = GetWorld().GetSystem<PhysicsScene>())
            scene->Register(*this);
        return;
    }
    m_scene->ColliderEnabled(*this, true);
}

void Collider::OnDisable()
{
    if (m_scene != nullptr)
        m_scene->ColliderEnabled(*this, false);
}

void Collider::OnDestroy()
{
    if (m_scene != nullptr)
        m_scene->Unregister(*this);
}

} // namespace host
