/*
 * Makes clips out of raw samples. Create is the checked way in, logging a reason and returning
 * nullptr for bad input; the constructor takes its arguments unchecked, though FrameCount and
 * Length divide by them.
 */
#include "host/audio/AudioClip.h"

#include "host/core/Log.h"

namespace host
{

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                             std::vector<float> samples)
{
    // Must come before the frame check below, where zero channels would mean a division by zero.
    if (channels < 1 || channels > kMaxChannels)
    {
        LogError("AudioClip '" + name + "': " + std::to_string(channels) + " channels is outside 1.." +
                 std::to_string(kMaxChannels));
        return nullptr;
    }
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
    {
        LogError("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) + " Hz is outside " +
                 std::to_string(kMinSampleRate) + ".." + std::to_string(kMaxSampleRate));
        return nullptr;
    }
    // Seven samples in two channels leave one over and are refused; an empty vector passes as a
    // clip of zero frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
    {
        LogError("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                 " samples do not make whole " + std::to_string(channels) + "-channel frames");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate), m_samples(std::move(samples))
{
}

} // namespace host
