/*
 * Once per frame, gathers the world's live sources, gives each a gain and pitch as heard from the
 * first listener, and passes them to the backend's Render. The source list is rebuilt on every
 * call, so its raw pointers are not carried over from an earlier frame.
 */
#include "host/audio/AudioDevice.h"

#include "host/audio/AudioListener.h"
#include "host/audio/AudioMath.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSettings.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"

namespace host
{

void AudioDevice::FrameEnd(World& world)
{
    m_sources.clear();
    AudioSource::ForEachLive(
        [&](AudioSource& source)
        {
            if (&source.GetWorld() == &world)
                m_sources.push_back(&source);
        });

    const AudioListener* listener = AudioListener::FirstLive(world);
    // The flag is never cleared, so each device warns once at most.
    if (listener == nullptr && !m_sources.empty() && !m_warnedNoListener)
    {
        LogWarning("no audio listener in the world: nothing is heard");
        m_warnedNoListener = true;
    }
    const float master = AudioSettings::AudibleVolume();
    for (AudioSource* source : m_sources)
    {
        AudioSource::Mix mix;
        const AudioMixer* mixer = source->outputMixer.get();
        mix.pitch = source->pitch * (mixer != nullptr ? mixer->PitchMultiplier() : 1.0f);
        // Without a listener or when muted, the gain keeps Mix's default, but the pitch is still
        // set.
        if (listener != nullptr && !source->mute)
        {
            const float distance =
                Vector3::Distance(source->GetTransform().Position(), listener->GetTransform().Position());
            const float spatial = AudioMath::SpatialGain(distance, source->spatialBlend, source->minDistance,
                                                         source->maxDistance);
            const float bus = mixer != nullptr ? mixer->VolumeGain() : 1.0f;
            // The factors multiply: volume 1.5 is clamped to 1, and with spatial 0.5, bus 0.8 and
            // master 0.5 the gain is 0.2.
            mix.gain = Mathf::Clamp01(source->volume) * spatial * bus * master;
        }
        source->SetMix(mix);
    }
    Render(world, m_sources, world.GetTime().unscaledDeltaTime);
}

} // namespace host
