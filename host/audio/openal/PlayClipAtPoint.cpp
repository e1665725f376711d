/*
 * Builds a throwaway object around one AudioSource, starts it and schedules the object's
 * destruction in the same call, so the caller has nothing to clean up.
 */
#include "host/audio/openal/PlayClipAtPoint.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"

namespace host
{

GameObject* PlayClipAtPoint(World& world, std::shared_ptr<AudioClip> clip, Vector3 position,
                            const OneShotSettings& settings)
{
    if (clip == nullptr)
    {
        LogWarning("PlayClipAtPoint without a clip");
        return nullptr;
    }
    // A pitch of 0 would never end the clip; keep the object for the clip's own length then.
    const float pitch = Mathf::Abs(settings.pitch) > 1e-3f ? Mathf::Abs(settings.pitch) : 1.0f;
    GameObject& object = world.CreateObject("One shot audio");
    object.GetTransform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = clip;
    source.volume = Mathf::Clamp01(settings.volume);
    source.pitch = pitch;
    source.spatialBlend = Mathf::Clamp01(settings.spatialBlend);
    // Started by hand only now, once clip, volume, pitch and blend are all set.
    source.Play();
    // Uses the guarded pitch, never 0: a 3 s clip at pitch -2 plays at 2 and goes after 1.5 s.
    world.Destroy(&object, clip->Length() / pitch);
    return &object;
}

} // namespace host
