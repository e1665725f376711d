// Wheel: the ground cast, landing sounds, moving ground and the surface under the tire.
#include "vehicle2/Wheel.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleParent.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"

#include <span>

using host::Vector3;

// Casts a ray along the spring, keeps the nearest collider outside the vehicle's own hierarchy,
// and fills contactPoint and contactVelocity from it. GetRawRPM, GetSlip and ApplyFriction work
// from that contact, so their results are only as fresh as the last call here. localVel,
// m_stepRotation and airTime are read as they stand and must already describe the current step.
void Wheel::GetWheelContact()
{
    const Suspension& s = *suspensionParent;
    const bool wasGrounded = grounded;
    // The ray covers the target share of the spring travel plus the tire radius: 0.4 m of travel
    // at target compression 0.5 with a 0.3 m radius gives 0.5 m. The 0.001 floors keep the length
    // positive when compression or radius is zero.
    const float length = host::Mathf::Max(
        s.suspensionDistance * host::Mathf::Max(0.001f, s.targetCompression) + actualRadius, 0.001f);
    int best = -1;
    const std::span<host::RaycastHit> hits = family::CastScratch();
    if (connected && m_physics != nullptr)
    {
        // The vehicle's own body is skipped by the cast itself; other parts under its root (a torn-off
        // piece with a body of its own) are sorted out below.
        const int count = m_physics->RaycastNonAlloc(s.maxCompressPoint, s.springDirection, hits, length,
                                                     GlobalControl::wheelCastMaskStatic, rb);
        const host::GameObject* root = GetGameObject().Root();
        for (int i = 0; i < count; ++i)
        {
            const host::RaycastHit& h = hits[static_cast<std::size_t>(i)];
            const host::GameObject* o = h.transform != nullptr ? &h.transform->GetGameObject() : h.gameObject;
            // The vehicle's own colliders are never ground.
            if (o == nullptr || o == root || o->IsChildOf(*root))
                continue;
            // No order is assumed among the hits, so the smallest distance is searched for; on a
            // tie the earlier hit stays.
            if (best < 0 || h.distance < hits[static_cast<std::size_t>(best)].distance)
                best = i;
        }
    }
    if (best < 0)
    {
        grounded = false;
        // A miss clears the whole contact, then restores a fully extended spring and the wheel's
        // own up direction. m_surfaceCol is kept, so landing again on the same collider needs no
        // new lookup.
        contactPoint = WheelContact{};
        contactPoint.distance = s.suspensionDistance;
        contactPoint.normal = upDir;
        contactVelocity = Vector3::Zero();
        return;
    }
    const host::RaycastHit& hit = hits[static_cast<std::size_t>(best)];
    if (!wasGrounded && impactSnd != nullptr && impactSnd->IsActiveAndEnabled())
    {
        std::shared_ptr<host::AudioClip> clip;
        if (!tireHitClips.empty() && !popped)
            clip = tireHitClips[static_cast<std::size_t>(
                host::GlobalRandom().Range(0, static_cast<int>(tireHitClips.size())))];
        else if (popped && rimHitClip)
            clip = rimHitClip;
        if (clip)
        {
            // Volume grows with the square of the air time, pitch linearly: 0.5 s gives volume
            // 0.25 and pitch 0.9, and both stay at 1 from 1 s on.
            impactSnd->PlayOneShot(clip, family::Clamp01(airTime * airTime));
            impactSnd->pitch = host::Mathf::Clamp(airTime * 0.2f + 0.8f, 0.8f, 1.0f);
        }
    }
    const float dt = m_time->fixedDeltaTime;
    grounded = true;
    contactPoint.grounded = true;
    contactPoint.distance = hit.distance - actualRadius;
    // The point is carried ahead by one step of wheel motion; at 20 m/s and a 0.02 s step that is
    // 0.4 m.
    contactPoint.point = hit.point + localVel * dt;
    contactPoint.normal = hit.normal;
    const host::Quaternion toWheel = host::Quaternion::Inverse(m_stepRotation);
    // In the wheel's frame x is the rolling speed used for rpm and z the sideways speed used for
    // slip.
    contactPoint.relativeVelocity = toWheel * localVel;
    const host::Handle<host::Collider> groundHandle(hit.collider);
    contactPoint.col = groundHandle;
    if (host::Rigidbody* body = hit.rigidbody)
    {
        // Subtracting the ground's own velocity makes a wheel resting on a moving body read no
        // rolling and no slip.
        contactVelocity = body->GetPointVelocity(contactPoint.point);
        contactPoint.relativeVelocity -= toWheel * contactVelocity;
    }
    else
        contactVelocity = Vector3::Zero();

    const host::GameObject& ground = hit.collider->GetGameObject();
    // The ground's surface is looked up by type only when the wheel reaches a collider it did not
    // stand on at its last lookup; a surface destroyed since reads as none.
    if (!(groundHandle == m_surfaceCol))
    {
        // The collider is remembered even when it has no surface component, which saves repeating
        // a failed search each step. A component added later is noticed only after the wheel has
        // touched another collider.
        m_surfaceCol = groundHandle;
        m_surface = host::Handle<GroundSurfaceInstance>(ground.GetComponent<GroundSurfaceInstance>());
    }
    if (const GroundSurfaceInstance* surface = m_surface.Get())
    {
        contactPoint.surfaceFriction = surface->friction;
        contactPoint.surfaceType = surface->surfaceType;
    }
    else
    {
        const float dynamic = hit.collider->SharedMaterial()
                                  ? hit.collider->SharedMaterial()->dynamicFriction
                                  : host::PhysicsMaterial::DefaultMaterial().dynamicFriction;
        contactPoint.surfaceFriction = 2.0f * dynamic;
        contactPoint.surfaceType = 0;
    }
    if (ground.CompareTag("Pop Tire") && canPop && airLeakTime == -1.0f && !popped)
        Deflate();
}
