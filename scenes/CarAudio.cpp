// CarAudio: the player car's sound sources and its VehicleAudio.
#include "scenes/CarAudio.h"

#include "content/SoundClips.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleController.h"

#include <memory>
#include <string>

namespace scenes
{

namespace
{
// Creates a child of the group with one looping source on it and returns a handle for the caller
// to store in a VehicleAudio slot. The child copies the group's layer, so the group must have its
// own layer set before the first call.
host::Handle<host::AudioSource> Loop(host::GameObject& group, const std::string& name,
                                     std::shared_ptr<host::AudioClip> clip)
{
    host::GameObject& object = group.GetWorld().CreateObject(name, &group);
    object.SetLayer(group.Layer());
    auto& source = object.AddComponent<host::AudioSource>();
    source.clip = std::move(clip);
    source.loop = true;
    source.playOnAwake = false;
    source.volume = 0.0f;
    source.spatialBlend = 1.0f;
    source.minDistance = 5.0f; // the chase camera sits about that far away: full level there
    return host::Handle<host::AudioSource>(&source);
}
} // namespace

void AddCarAudio(host::GameObject& carRoot)
{
    // Checked before anything is created, so a car without a controller ends up with neither an
    // empty "Audio" group nor a VehicleAudio. The controller must already be on the root when this
    // runs, as it is in AttachVehicleComponents.
    if (carRoot.GetComponent<Kestrel::VehicleController>() == nullptr)
    {
        host::LogWarning(carRoot.Name() + " has no vehicle controller: no car audio");
        return;
    }
    // The silent set on a device that plays nothing: a headless car synthesizes no sound.
    const content::SoundClips& clips = content::Sounds(carRoot.GetWorld());
    host::GameObject& group = carRoot.GetWorld().CreateObject("Audio", &carRoot);
    group.SetLayer(carRoot.Layer());

    auto& audio = carRoot.AddComponent<Kestrel::VehicleAudio>();
    audio.engine.audioSource = Loop(group, "Engine", clips.engineLoop);
    audio.engineExtras.turboAudioSource = Loop(group, "Turbo", clips.turboWhine);
    // A clip assigned directly, here and further down, gets no source of its own from this
    // function; only the continuous sounds go through Loop.
    audio.engineExtras.turboDumpClip = clips.blowOff;
    audio.engineExtras.transmissionAudioSource = Loop(group, "Transmission", clips.transmissionWhine);
    audio.wheels.skidAudioSource = Loop(group, "Skid", clips.tireSkid);
    audio.wheels.offroadAudioSource = Loop(group, "Offroad", clips.offRoadRoll);
    audio.wheels.bumpAudioClip = clips.suspensionBump;
    audio.impacts.hardImpactAudioClip = clips.hardImpact;
    audio.impacts.softImpactAudioClip = clips.softImpact;
    audio.drags.hardDragAudioSource = Loop(group, "HardDrag", clips.scrape);
    // Uses the same clip as the off-road rolling sound but on a separate source, so the two can
    // play at different volumes at the same time.
    audio.drags.softDragAudioSource = Loop(group, "SoftDrag", clips.offRoadRoll);
    audio.drags.scratchAudioClip = clips.scratch;
    audio.wind.windAudioSource = Loop(group, "Wind", clips.wind);
}

} // namespace scenes
