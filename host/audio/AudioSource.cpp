/*
 * Keeps the playback state of a source by itself: the main clip's state and position, and a short
 * list of one-shots with positions of their own. Play, Stop, Pause and PlayOneShot change that
 * state first and then tell the world's device, if there is one, so the device can read the new
 * state from the source. The device in turn calls AdvancePlayback, which moves the positions and
 * ends finished clips. Enabled sources sit in a process-wide list that devices walk.
 */
#include "host/audio/AudioSource.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"

#include <algorithm>
#include <cmath>

namespace host
{

// The copy's m_liveIndex stays at -1, so its own OnEnable lists it; a copied index would make it
// look listed already.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip(other.clip), volume(other.volume), pitch(other.pitch),
      loop(other.loop), playOnAwake(other.playOnAwake), mute(other.mute), spatialBlend(other.spatialBlend),
      minDistance(other.minDistance), maxDistance(other.maxDistance), dopplerLevel(other.dopplerLevel),
      outputMixer(other.outputMixer)
{
    // Playback state is the original's own: the copy starts stopped and unlisted.
}

std::vector<AudioSource*>& AudioSource::LiveList()
{
    static std::vector<AudioSource*> list;
    return list;
}

AudioDevice* AudioSource::Device() const
{
    return GetWorld().GetSystem<AudioDevice>();
}

std::int64_t AudioSource::Frame() const
{
    return GetWorld().GetTime().frameCount;
}

void AudioSource::OnEnable()
{
    // One-shots are played from inside physics steps (landings, crashes): room for all of them now,
    // so playing one never allocates.
    m_oneShots.reserve(kMaxOneShots);
    std::vector<AudioSource*>& list = LiveList();
    // The index guards against listing the source twice when OnEnable is called again.
    if (m_liveIndex < 0)
    {
        m_liveIndex = static_cast<std::int32_t>(list.size());
        list.push_back(this);
    }
    if (playOnAwake && clip != nullptr)
        Play();
}

void AudioSource::OnDisable()
{
    // Stopping comes first, while the source still has its state, so the device is told to let go
    // of its voices.
    Stop();
    std::vector<AudioSource*>& list = LiveList();
    const auto i = static_cast<std::size_t>(m_liveIndex);
    if (m_liveIndex >= 0 && i < list.size() && list[i] == this)
    {
        // Removal takes constant time: the last entry moves into the gap and learns its new index.
        // With A, B, C listed, removing A leaves C, B. The order of the list therefore means
        // nothing.
        list[i] = list.back();
        list[i]->m_liveIndex = static_cast<std::int32_t>(i);
        list.pop_back();
    }
    // This comes after the swap, which writes this source's own index back when it was the last
    // entry.
    m_liveIndex = -1;
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled())
    {
        LogWarning("cannot play a disabled audio source: " + Describe());
        return;
    }
    if (clip == nullptr)
        return;
    // Only a playing clip is rewound; a paused one, or one placed with SetTime, starts from
    // m_time.
    if (m_state == State::Playing)
        m_time = 0.0f;
    m_state = State::Playing;
    m_startFrame = Frame();
    if (AudioDevice* device = Device())
        device->OnPlay(*this, *clip, 1.0f, false);
}

void AudioSource::Stop()
{
    // Taken before the state is cleared, so a source that was already quiet does not trouble the
    // device.
    const bool wasSounding = m_state != State::Stopped || !m_oneShots.empty();
    m_state = State::Stopped;
    m_time = 0.0f;
    m_oneShots.clear();
    if (wasSounding)
        if (AudioDevice* device = Device())
            device->OnStop(*this);
}

void AudioSource::Pause()
{
    if (m_state != State::Playing && m_oneShots.empty())
        return;
    m_pausedMain = m_state == State::Playing;
    m_state = State::Paused;
    if (AudioDevice* device = Device())
        device->OnPause(*this, true);
}

void AudioSource::UnPause()
{
    if (m_state != State::Paused)
        return;
    // A pause with only one-shots sounding had no main clip playing to return to.
    m_state = m_pausedMain ? State::Playing : State::Stopped;
    if (AudioDevice* device = Device())
        device->OnPause(*this, false);
}

bool AudioSource::IsPlaying() const
{
    return m_state == State::Playing || (m_state != State::Paused && !m_oneShots.empty());
}

void AudioSource::SetTime(float seconds)
{
    const float length = clip != nullptr ? clip->Length() : 0.0f;
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    m_time = std::clamp(seconds, 0.0f, std::max(0.0f, length));
    // The end itself is no position to play from: 5 s in a 3 s clip clamps to 3 and then becomes
    // 0.
    if (m_time >= length)
        m_time = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    if (oneShot == nullptr)
    {
        LogWarning("PlayOneShot without a clip: " + Describe());
        return;
    }
    if (!IsActiveAndEnabled())
    {
        LogWarning("cannot play a disabled audio source: " + Describe());
        return;
    }
    // Making room before the push keeps the size within the capacity reserved in OnEnable, so the
    // vector does not grow.
    if (m_oneShots.size() >= kMaxOneShots)
        m_oneShots.erase(m_oneShots.begin());
    // The reference is taken before the pointer is moved into the list; the queued voice then
    // keeps the clip alive for the device call.
    const AudioClip& played = *oneShot;
    m_oneShots.push_back(Voice{std::move(oneShot), 0.0f, volumeScale, Frame()});
    if (AudioDevice* device = Device())
        device->OnPlay(*this, played, volumeScale, true);
}

void AudioSource::AdvancePlayback(float clipSeconds)
{
    // The negated comparison turns away NaN as well as negative steps.
    if (m_state == State::Paused || !(clipSeconds >= 0.0f))
        return;
    const std::int64_t frame = Frame();
    if (m_state == State::Playing)
    {
        const float length = clip != nullptr ? clip->Length() : 0.0f;
        if (length <= 0.0f)
        {
            m_state = State::Stopped;
            m_time = 0.0f;
        }
        else if (m_startFrame != frame)
        {
            m_time += clipSeconds;
            if (m_time >= length)
            {
                if (loop)
                {
                    // The overshoot is kept so a loop does not drift: in a 2 s clip, 1.9 + 0.3
                    // goes on at 0.2.
                    m_time = std::fmod(m_time, length);
                }
                else
                {
                    m_state = State::Stopped;
                    m_time = 0.0f;
                }
            }
        }
    }
    std::erase_if(m_oneShots,
                  [&](Voice& voice)
                  {
                      if (voice.startFrame == frame)
                          return false;
                      voice.position += clipSeconds;
                      return voice.position >= voice.clip->Length();
                  });
}

} // namespace host
