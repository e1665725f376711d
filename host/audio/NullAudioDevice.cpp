/*
 * Stands in for a real output by recording each start and moving playback positions. OnPlay copies
 * what it needs out of the source at that moment, so a record stays valid after the source changes
 * or goes away. Render only advances the sources it is given.
 */
#include "host/audio/NullAudioDevice.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

#include <algorithm>

namespace host
{

void NullAudioDevice::OnPlay(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot)
{
    // Counted before the Skip test, so PlayCount works without records, while CountPlays sees only
    // the records still kept.
    ++m_playCount;
    if (m_records == Records::Skip)
        return;
    const Time& time = source.GetWorld().GetTime();
    PlayRecord record;
    record.clip = clip.Name();
    record.object = source.GetGameObject().Name();
    record.volume = source.volume * volumeScale;
    record.pitch = source.pitch;
    record.oneShot = oneShot;
    record.loop = !oneShot && source.loop;
    record.spatialBlend = source.spatialBlend;
    record.position = source.GetTransform().Position();
    record.frame = time.frameCount;
    record.realTime = time.unscaledTime;
    if (m_played.size() >= kMaxRecords)
        m_played.pop_front();
    m_played.push_back(std::move(record));
}

int NullAudioDevice::CountPlays(std::string_view clipName) const
{
    return static_cast<int>(std::count_if(m_played.begin(), m_played.end(),
                                          [&](const PlayRecord& r) { return r.clip == clipName; }));
}

void NullAudioDevice::Render(World& world, std::span<AudioSource* const> sources, float realDeltaSeconds)
{
    // A negative pitch still moves forward: 0.02 s at pitch -2 advances the clip by 0.04 s.
    for (AudioSource* source : sources)
        source->AdvancePlayback(realDeltaSeconds * Mathf::Abs(source->LastMix().pitch));
}

} // namespace host
