#pragma once
// AudioMixer: a bus that sources send their sound through, with named parameters exposed to code.
// Two parameters are exposed on every mixer and applied by the audio device: "MasterVolume" (dB,
// 0 = unchanged) and "MasterPitch" (a playback-rate multiplier, 1 = unchanged; the game ties it to
// the time scale for slow motion). A shared asset (std::shared_ptr<AudioMixer>). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class AudioMixer
{
public:
    static constexpr std::string_view kMasterVolume = "MasterVolume"; // (dB)
    static constexpr std::string_view kMasterPitch = "MasterPitch";

    static std::shared_ptr<AudioMixer> Create(std::string name = {});
    explicit AudioMixer(std::string name);

    const std::string& Name() const { return m_name; }

    // Adds a parameter (or resets an existing one's default and value).
    void ExposeParameter(std::string_view name, float defaultValue);
    // Refused (false, logged) for a name that was not exposed or a value that is not finite.
    [[nodiscard]] bool SetFloat(std::string_view name, float value);
    // Empty for a name that was not exposed.
    std::optional<float> GetFloat(std::string_view name) const;
    // Back to the parameter's default; false for a name that was not exposed.
    bool ClearFloat(std::string_view name);

    // What the device multiplies levels and playback rates by.
    float VolumeGain() const;
    float PitchMultiplier() const;

private:
    struct Parameter
    {
        std::string name;
        float defaultValue;
        float value;
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;

    std::string m_name;
    std::vector<Parameter> m_parameters;
};

} // namespace host
