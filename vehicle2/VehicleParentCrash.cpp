// VehicleParent: crash rules from collisions while no wheel is on the ground.
#include "vehicle2/VehicleParent.h"

#include "vehicle2/GlobalControl.h"
#include "vehicle2/SprayAim.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Random.h"
#include "host/physics/Collider.h"
#include "host/render/ParticleEffect.h"

namespace
{
// A hit must come at least partly head-on and faster than sqrt(20) m/s to begin a crash; resting
// contact slower than sqrt(5) m/s keeps one going (a car on its roof stays crashed).
constexpr float kHeadOnDot = 0.2f;
constexpr float kCrashSqrSpeed = 20.0f;
// Contact between about 2.24 and 4.47 m/s meets neither limit and leaves `crashing` as it was.
constexpr float kRestingSqrSpeed = 5.0f;
} // namespace

// A contact that doesn't name its own collider is not skipped and counts as a hit.
bool VehicleParent::ContactSkipped(const host::ContactPoint& contact) const
{
    const host::Collider* own = contact.thisCollider;
    if (own == nullptr)
        return false;
    const host::GameObject& o = own->GetGameObject();
    return o.CompareTag("Underside") || o.Layer() == GlobalControl::ignoreWheelCastLayer;
}

// True for the towed object itself and anything below it, so bumping one's own trailer is no
// crash.
bool VehicleParent::IsPartOfTow(const host::Collider* other) const
{
    const host::GameObject* tow = newTow.Get();
    if (tow == nullptr || other == nullptr)
        return false;
    const host::GameObject& o = other->GetGameObject();
    return &o == tow || o.IsChildOf(*tow);
}

void VehicleParent::OnCollisionEnter(const host::Collision& collision)
{
    if (groundedWheels != 0 || collision.ContactCount() == 0)
        return;
    const host::Vector3 rel = collision.relativeVelocity;
    const host::Vector3 relDir = rel.Normalized();
    for (const host::ContactPoint& c : collision.contacts)
    {
        if (ContactSkipped(c))
            continue;
        // At 5 m/s the square is 25, above 20, and a hit 60 degrees off the normal has a dot of
        // 0.5, so it counts; at 4 m/s the square is 16 and it doesn't.
        if (host::Vector3::Dot(c.normal, relDir) > kHeadOnDot && rel.SqrMagnitude() > kCrashSqrSpeed &&
            !IsPartOfTow(collision.collider))
        {
            // With canCrash off the flag is cleared, yet the sound and sparks still play.
            crashing = canCrash;
            PlayCrash(c, rel);
        }
    }
}

// Doesn't ask whether a crash was already under way: slow contact with no wheel grounded sets the
// flag by itself.
void VehicleParent::OnCollisionStay(const host::Collision& collision)
{
    if (groundedWheels != 0 || collision.ContactCount() == 0)
        return;
    for (const host::ContactPoint& c : collision.contacts)
    {
        if (ContactSkipped(c))
            continue;
        if (collision.relativeVelocity.SqrMagnitude() < kRestingSqrSpeed && !IsPartOfTow(collision.collider))
            crashing = canCrash;
    }
}

void VehicleParent::PlayCrash(const host::ContactPoint& contact, host::Vector3 relativeVelocity)
{
    host::AudioSource* snd = crashSnd.Get();
    // The empty check must precede the pick, which needs at least one clip to index.
    if (snd != nullptr && !crashClips.empty() && playCrashSounds && snd->IsActiveAndEnabled())
    {
        const int pick = host::GlobalRandom().Range(0, static_cast<int>(crashClips.size()));
        // Volume grows by 0.1 per m/s and is full from 10 m/s; a 5 m/s hit plays at 0.5.
        snd->PlayOneShot(crashClips[static_cast<std::size_t>(pick)],
                         host::Mathf::Clamp01(relativeVelocity.Magnitude() * 0.1f));
    }
    host::ParticleEffect* s = sparks.Get();
    if (s != nullptr && playCrashSparks)
    {
        // Moves the one shared effect to this contact, facing along the relative velocity with the
        // contact normal as up.
        s->GetTransform().SetPositionAndRotation(
            contact.point, host::Quaternion::LookRotation(relativeVelocity, contact.normal));
        WakeEffect(*s);
        s->Play();
    }
}
