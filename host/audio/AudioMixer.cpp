/*
 * Stores named float parameters, each with a default and a current value, and derives a gain and a
 * rate factor from two of them. The constructor exposes those two, so code can set them straight
 * away. SetFloat, GetFloat and ClearFloat report an unknown name to the caller; only
 * ExposeParameter adds one.
 */
#include "host/audio/AudioMixer.h"

#include "host/audio/AudioMath.h"
#include "host/core/Log.h"
#include "host/core/math/Mathf.h"

#include <algorithm>

namespace host
{

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name)
{
    return std::make_shared<AudioMixer>(std::move(name));
}

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name))
{
    ExposeParameter(kMasterVolume, 0.0f);
    ExposeParameter(kMasterPitch, 1.0f);
}

// The pointer leads into m_parameters, so it holds only until ExposeParameter adds an entry, which
// may reallocate the vector.
AudioMixer::Parameter* AudioMixer::Find(std::string_view name)
{
    auto it =
        std::find_if(m_parameters.begin(), m_parameters.end(), [&](const auto& p) { return p.name == name; });
    return it == m_parameters.end() ? nullptr : &*it;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const
{
    auto it =
        std::find_if(m_parameters.begin(), m_parameters.end(), [&](const auto& p) { return p.name == name; });
    return it == m_parameters.end() ? nullptr : &*it;
}

void AudioMixer::ExposeParameter(std::string_view name, float defaultValue)
{
    if (Parameter* p = Find(name))
        *p = Parameter{p->name, defaultValue, defaultValue};
    else
        m_parameters.push_back(Parameter{std::string(name), defaultValue, defaultValue});
}

bool AudioMixer::SetFloat(std::string_view name, float value)
{
    Parameter* p = Find(name);
    if (p == nullptr)
    {
        LogWarning("audio mixer '" + m_name + "': no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    if (!Mathf::IsFinite(value))
    {
        LogWarning("audio mixer '" + m_name + "': parameter '" + std::string(name) +
                   "' refused a value that is not finite");
        return false;
    }
    p->value = value;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const
{
    const Parameter* p = Find(name);
    return p != nullptr ? std::optional<float>(p->value) : std::nullopt;
}

bool AudioMixer::ClearFloat(std::string_view name)
{
    Parameter* p = Find(name);
    if (p == nullptr)
        return false;
    p->value = p->defaultValue;
    return true;
}

float AudioMixer::VolumeGain() const
{
    // For example, -20 dB gives 0.1, and -80 dB or less gives exactly 0.
    return AudioMath::DecibelsToGain(GetFloat(kMasterVolume).value_or(0.0f));
}

float AudioMixer::PitchMultiplier() const
{
    // A negative parameter counts as 0, so the multiplier can stop playback but not reverse it.
    return Mathf::Max(0.0f, GetFloat(kMasterPitch).value_or(1.0f));
}

} // namespace host
