#pragma once
// AudioSource: plays a clip from its object: looping engine and skid sounds whose pitch and volume
// game code sets every frame, menu clicks, and one-shot sounds laid over the main clip. Playback
// runs on real time (it goes on while the game is paused), at a rate of |pitch| times the mixer's
// pitch; a clip that does not loop stops by itself at its end. A source plays only while it is
// enabled on an active object; disabling it stops it, and enabling one with playOnAwake starts it.
// The world's AudioDevice (see AudioDevice.h) makes it heard; without a device positions do not
// move. Main thread only.

#include "host/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{

class AudioClip;
class AudioDevice;
class AudioMixer;

class AudioSource : public ComponentOf<AudioSource>
{
public:
    static constexpr std::size_t kMaxOneShots = 16; // a new one-shot beyond this replaces the oldest

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback-rate multiplier
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f;               // 0 flat 2D, 1 fully 3D
    float minDistance = 1.0f;                // full level up to here (m)
    float maxDistance = 500.0f;              // no further fall beyond here (m)
    float dopplerLevel = 1.0f;               // 0 switches the Doppler shift off
    std::shared_ptr<AudioMixer> outputMixer; // optional

    // Starts the clip from the current time (0 unless paused or set with SetTime); restarts it when
    // it is already playing. Logs and does nothing on a source that is not active and enabled; does
    // nothing without a clip.
    void Play();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPaused() const { return m_state == State::Paused; }
    // The main clip is playing, or a one-shot still sounds (and the source is not paused).
    bool IsPlaying() const;
    // Position in the main clip (s).
    float Time() const { return m_time; }
    void SetTime(float seconds); // clamped into the clip

    // Plays clip once over whatever plays, at volume x volumeScale, without touching the main clip
    // (on a paused source it waits for UnPause with the rest).
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    struct Voice
    {
        std::shared_ptr<AudioClip> clip;
        float position = 0.0f; // (s)
        float volumeScale = 1.0f;
        std::int64_t startFrame = 0;
    };
    const std::vector<Voice>& OneShots() const { return m_oneShots; }

    // What the listener hears of this source, as the device worked it out in the last frame.
    struct Mix
    {
        float gain = 0.0f;  // volume after mute, distance, mixer and master volume
        float pitch = 1.0f; // playback rate after the mixer's pitch
    };
    const Mix& LastMix() const { return m_mix; }

    // --- for audio devices
    // Moves the main clip and the one-shots on by clipSeconds of clip time; voices started in this
    // frame begin moving in the next one. Ends what reaches its end.
    void AdvancePlayback(float clipSeconds);
    void SetMix(const Mix& mix) { m_mix = mix; }
    template <class Fn> static void ForEachLive(Fn&& fn)
    {
        for (AudioSource* source : LiveList())
            fn(*source);
    }

    // Keep the base calls when overriding: they list the source and apply playOnAwake.
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };
    AudioDevice* Device() const;
    std::int64_t Frame() const;
    static std::vector<AudioSource*>& LiveList();

    State m_state = State::Stopped;
    float m_time = 0.0f;
    bool m_pausedMain = false; // the main clip was playing when Pause came
    std::int64_t m_startFrame = 0;
    std::vector<Voice> m_oneShots;
    Mix m_mix;
    std::int32_t m_liveIndex = -1;
};

} // namespace host
