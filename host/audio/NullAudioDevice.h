#pragma once
// NullAudioDevice: the audio device of headless runs and tests. Nothing is heard, but playback
// positions move on real time at each source's rate, so a clip that does not loop stops playing at
// its end, and every start of a clip is recorded for tests to read (the newest kMaxRecords).
// Keeping records costs an allocation now and then; the headless runner switches them off
// (Records::Skip) and only tests keep them. Silent (see AudioDevice). Main thread only.

#include "host/audio/AudioDevice.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <deque>
#include <string>

namespace host
{

struct PlayRecord
{
    std::string clip;    // clip name
    std::string object;  // name of the source's object
    float volume = 1.0f; // source volume times the one-shot's scale
    float pitch = 1.0f;
    bool oneShot = false;
    bool loop = false;
    float spatialBlend = 0.0f;
    Vector3 position; // of the source's object (m)
    std::int64_t frame = 0;
    float realTime = 0.0f; // (s)
};

class NullAudioDevice final : public AudioDevice
{
public:
    static constexpr std::size_t kMaxRecords = 4096;
    enum class Records
    {
        Keep,
        Skip,
    };

    explicit NullAudioDevice(Records records = Records::Keep) : m_records(records) {}

    std::string_view BackendName() const override { return "null"; }
    bool IsSilent() const override { return true; }
    void OnPlay(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) override;

    const std::deque<PlayRecord>& Played() const { return m_played; }
    // Every start since creation, also those no longer kept.
    std::int64_t PlayCount() const { return m_playCount; }
    int CountPlays(std::string_view clipName) const;
    void ClearRecords() { m_played.clear(); }

protected:
    void Render(World& world, std::span<AudioSource* const> sources, float realDeltaSeconds) override;

private:
    Records m_records;
    std::deque<PlayRecord> m_played;
    std::int64_t m_playCount = 0;
};

} // namespace host
