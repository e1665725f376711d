#pragma once
// AudioClip: a sound kept in memory as interleaved 32-bit float samples in [-1, 1], shared by every
// source that plays it (std::shared_ptr<AudioClip>). Immutable once made. Main thread only.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace host
{

class AudioClip
{
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinSampleRate = 8000;   // (Hz)
    static constexpr int kMaxSampleRate = 192000; // (Hz)

    // nullptr (logged) for a channel count outside 1..8, a rate outside 8000..192000 Hz, or a sample
    // count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int sampleRate,
                                             std::vector<float> samples);

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }              // (Hz)
    std::span<const float> Samples() const { return m_samples; } // frame by frame, channels interleaved
    int FrameCount() const { return static_cast<int>(m_samples.size()) / m_channels; }
    float Length() const
    {
        return static_cast<float>(FrameCount()) / static_cast<float>(m_sampleRate);
    } // (s)

private:
    std::string m_name;
    int m_channels;
    int m_sampleRate;
    std::vector<float> m_samples;
};

} // namespace host
