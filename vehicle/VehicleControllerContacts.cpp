// VehicleController: collision contacts condensed into impacts (notified through onImpact at most
// once per randomised interval) and a smoothed sliding-contact ("drag") state.

#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/DebugDraw.h"
#include "host/physics/Rigidbody.h"
#include "vehicle/CommonTools.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Color;
using host::Vector3;

// Condenses the collision callbacks into two summaries in the car's local space. ProcessContacts
// splits contacts by closing speed: impacts go into running sums, sliding contacts are blended
// straight into the drag state. The sums wait until HandleImpacts, run near the end of the physics
// step, finds the interval over, averages them, notifies the listeners and clears them. The time
// of a strong hit is stored even with contact processing off, because UpdateWheelSleep keeps the
// wheels awake for 0.2 s after it.
void VehicleController::OnCollisionEnter(const host::Collision& collision)
{
    if (collision.relativeVelocity.Magnitude() > 4.0f)
        m_lastStrongImpactTime = GameTime();
    if (processContacts && m_active)
        ProcessContacts(collision, true);
}

void VehicleController::OnCollisionStay(const host::Collision& collision)
{
    if (processContacts && m_active)
        ProcessContacts(collision, false);
}

void VehicleController::ProcessContacts(const host::Collision& collision, bool forceImpact)
{
    const host::Rigidbody* body = m_rigidbody.Get();
    if (body == nullptr)
        return;
    const host::Transform& root = GetTransform();

    int impactCount = 0;
    Vector3 impactPosition;
    Vector3 impactVelocity;
    int impactHardness = 0;
    int dragCount = 0;
    Vector3 dragPosition;
    Vector3 dragVelocity;
    int dragHardness = 0;

    // Only a new collision can be forced. Above the minimum speed its contacts all count as
    // impacts, even grazing ones that the approach test below would class as drag.
    const bool forcedBySpeed =
        forceImpact && collision.relativeVelocity.SqrMagnitude() > impactMinSpeed * impactMinSpeed;
    for (const host::ContactPoint& contact : collision.contacts)
    {
        const host::Collider* other = contact.otherCollider;
        const host::PhysicsMaterial* material = other != nullptr ? other->SharedMaterial().get() : nullptr;
        UpdateGroundMaterialCached(material, m_lastImpactedMaterial, m_impactedGroundMaterial);
        // Hard ground adds 1, other known ground subtracts 1 and unknown ground adds nothing, so
        // the sign of a sum shows which kind prevails: three hard contacts and one soft give 2.
        int hardness = 0;
        if (m_impactedGroundMaterial != nullptr)
            hardness = m_impactedGroundMaterial->surfaceType == SurfaceType::Hard ? 1 : -1;

        Vector3 v = body->GetPointVelocity(contact.point);
        if (other != nullptr)
            if (const host::Rigidbody* otherBody = other->AttachedRigidbody())
                v -= otherBody->GetPointVelocity(contact.point);
        const float approach = Vector3::Dot(v, contact.normal);

        // A negative approach means moving into the surface. With a threshold of 0.5, -2 is an
        // impact, 0.1 is sliding, and 0.8 is separating and ignored.
        if (approach < -impactThreeshold || forcedBySpeed)
        {
            ++impactCount;
            impactPosition += contact.point;
            impactVelocity += collision.relativeVelocity;
            impactHardness += hardness;
            if (showCollisionGizmos)
                host::DrawDebugLine(contact.point, contact.point + CommonTools::Lin2Log(v), Color::Red());
        }
        else if (approach < impactThreeshold)
        {
            ++dragCount;
            dragPosition += contact.point;
            dragVelocity += v;
            dragHardness += hardness;
            if (showCollisionGizmos)
                host::DrawDebugLine(contact.point, contact.point + CommonTools::Lin2Log(v), Color::Cyan());
        }
        if (showCollisionGizmos)
            host::DrawDebugLine(contact.point, contact.point + contact.normal * 0.25f, Color::Yellow());
    }

    // Local space keeps sums from different callbacks comparable while the car moves and turns.
    // Each callback counts once however many contacts it had, but its hardness is added
    // unaveraged.
    if (impactCount > 0)
    {
        const float n = static_cast<float>(impactCount);
        ++m_sumImpactCount;
        m_sumImpactPosition += root.InverseTransformPoint(impactPosition / n);
        m_sumImpactVelocity += root.InverseTransformDirection(impactVelocity / n);
        m_sumImpactHardness += impactHardness;
    }
    if (dragCount > 0)
    {
        const float n = static_cast<float>(dragCount);
        UpdateDragState(root.InverseTransformPoint(dragPosition / n),
                        root.InverseTransformDirection(dragVelocity / n), dragHardness,
                        GetWorld().GetTime().deltaTime);
    }
}

void VehicleController::UpdateDragState(host::Vector3 localPosition, host::Vector3 localVelocity,
                                        int hardness, float dt)
{
    // The squared limit is a sliding speed of about 0.03. Below it only the velocity fades;
    // position and hardness keep their last values.
    if (localVelocity.SqrMagnitude() > 0.001f)
    {
        m_localDragPosition = Vector3::Lerp(m_localDragPosition, localPosition, dt * 10.0f);
        m_localDragVelocity = Vector3::Lerp(m_localDragVelocity, localVelocity, dt * 20.0f);
        m_localDragHardness = hardness;
    }
    else
    {
        m_localDragVelocity = Vector3::Lerp(m_localDragVelocity, Vector3::Zero(), dt * 10.0f);
    }
    if (showCollisionGizmos && m_localDragVelocity.SqrMagnitude() > 0.0f)
    {
        const host::Transform& root = GetTransform();
        const Vector3 from = root.TransformPoint(m_localDragPosition);
        host::DrawDebugLine(from, from + root.TransformDirection(m_localDragVelocity), Color::Cyan(), 0.05f);
    }
}

void VehicleController::HandleImpacts()
{
    const float now = GameTime();
    // Impacts inside the interval are not lost: they stay in the sums and are merged into the next
    // notification.
    if (now - m_lastImpactTime < impactInterval || m_sumImpactCount < 1)
        return;

    const float n = static_cast<float>(m_sumImpactCount);
    m_sumImpactPosition /= n;
    m_sumImpactVelocity /= n;

    if (!onImpact.empty())
    {
        // Listeners take no arguments, so current tells them which car was hit; it is valid only
        // during these calls.
        current = this;
        for (const std::function<void()>& listener : onImpact)
            if (listener)
                listener();
        current = nullptr;
    }

    if (showCollisionGizmos && m_sumImpactVelocity.SqrMagnitude() > 0.001f)
    {
        const host::Transform& root = GetTransform();
        const Vector3 from = root.TransformPoint(m_sumImpactPosition);
        host::DrawDebugLine(from, from + root.TransformDirection(CommonTools::Lin2Log(m_sumImpactVelocity)),
                            Color::Red(), 0.2f);
    }

    // Cleared only after the listeners have run, since the sums hold the averages they can read.
    m_sumImpactCount = 0;
    m_sumImpactPosition = Vector3::Zero();
    m_sumImpactVelocity = Vector3::Zero();
    m_sumImpactHardness = 0;
    // Shifting the stored time varies the next wait: an interval of 0.2 with a random factor of
    // 0.4 gives 0.12 to 0.28 s.
    m_lastImpactTime =
        now + impactInterval * host::GlobalRandom().Range(-impactIntervalRandom, impactIntervalRandom);
}

} // namespace Kestrel
