#pragma once
// OpenAlDevice: the OpenAL Soft backend of the audio device. Every live source of the world plays on
// OpenAL voices (its main clip on one, each one-shot on its own) at the level and rate the base class
// worked out (volume, distance, mixer, master volume; pitch times the mixer's "MasterPitch"), panned
// from the first AudioListener (or else the main camera), with the Doppler shift of its own and the
// listener's motion scaled by its dopplerLevel and spatialBlend. Distance fall-off is the base class's
// (AudioMath), so OpenAL's own distance model is off. Clips become OpenAL buffers on first play and are
// freed once no one holds the clip.
//
// A loopback device (ALC_SOFT_loopback) renders into memory instead of a sound card, exactly the
// frames of real time each frame covers: tests read the samples and get the same numbers every run.
// Create and CreateLoopback return nullptr with one log line when OpenAL cannot start, so the app
// keeps the null device. Owns its OpenAL device, context, voices and buffers. Main thread only.

#include "host/audio/AudioDevice.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace host
{

struct OpenAlSettings
{
    std::string deviceName;      // empty: the system's default output
    int maxVoices = 64;          // OpenAL sources in use at once; a one-shot beyond it is not heard
    float speedOfSound = 343.3f; // for the Doppler shift (m/s)
};

class OpenAlDevice final : public AudioDevice
{
public:
    static constexpr std::size_t kMaxCapturedFrames = 48000 * 60; // a minute of loopback output

    [[nodiscard]] static std::unique_ptr<OpenAlDevice> Create(const OpenAlSettings& settings = {});
    // Stereo 32-bit float at sampleRate (Hz).
    [[nodiscard]] static std::unique_ptr<OpenAlDevice> CreateLoopback(int sampleRate = 44100,
                                                                      const OpenAlSettings& settings = {});
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    std::string_view BackendName() const override { return m_loopback ? "openal-loopback" : "openal"; }
    const std::string& DeviceName() const { return m_deviceName; }

    void OnPlay(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) override;
    void OnStop(AudioSource& source) override;
    void OnPause(AudioSource& source, bool paused) override;

    // OpenAL voices playing or paused now.
    int ActiveVoices() const;
    std::size_t BufferCount() const { return m_buffers.size(); }

    // --- loopback only
    bool IsLoopback() const { return m_loopback; }
    int SampleRate() const { return m_sampleRate; }
    static constexpr int kLoopbackChannels = 2;
    // Interleaved stereo samples rendered so far (the newest kMaxCapturedFrames frames).
    std::span<const float> Captured() const { return m_captured; }
    void ClearCaptured() { m_captured.clear(); }

protected:
    void Render(World& world, std::span<AudioSource* const> sources, float realDeltaSeconds) override;

private:
    struct Impl;
    explicit OpenAlDevice(std::unique_ptr<Impl> impl, bool loopback, int sampleRate,
                          const OpenAlSettings& settings);
    void RenderLoopback(float realDeltaSeconds);

    std::unique_ptr<Impl> m_impl;
    struct BufferEntry
    {
        const AudioClip* clip = nullptr;
        std::weak_ptr<AudioClip> owner; // the buffer goes once nobody holds the clip
        unsigned buffer = 0;
    };
    std::vector<BufferEntry> m_buffers;
    bool m_loopback = false;
    int m_sampleRate = 0;
    double m_loopbackDebt = 0.0; // frames of real time not rendered yet
    std::vector<float> m_captured;
    std::string m_deviceName;
    OpenAlSettings m_settings;
};

} // namespace host
