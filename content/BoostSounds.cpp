// BoostSounds: a jet-like rush of filtered noise over a low roar, and its light-up and go-out.
#include "content/BoostSounds.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"

#include <cmath>
#include <vector>

namespace content
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;
constexpr float kLoopSeconds = 1.5f;
constexpr float kLoopFade = 0.25f; // (s) blended from the loop's end into its start

// Noise through a one-pole low-pass whose smoothing the caller may sweep (towards 1 is darker).
class SweptNoise
{
public:
    explicit SweptNoise(std::uint64_t seed) : m_random(seed) {}
    float Next(float smoothing)
    {
        m_state = m_state * smoothing + m_random.Range(-1.0f, 1.0f) * (1.0f - smoothing);
        return m_state;
    }

private:
    host::Random m_random;
    float m_state = 0.0f;
};

template <class Fn> std::vector<float> Render(bool silent, float seconds, Fn&& fn)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * kSoundSampleRate));
    for (std::size_t i = 0; i < samples.size() && !silent; ++i)
        samples[i] = host::Mathf::Clamp(fn(static_cast<float>(i) / kSoundSampleRate), -1.0f, 1.0f);
    return samples;
}

std::shared_ptr<host::AudioClip> Clip(const char* name, std::vector<float> samples)
{
    return host::AudioClip::Create(name, 1, kSoundSampleRate, std::move(samples));
}
} // namespace

BoostSounds MakeBoostSounds(Synthesis synthesis)
{
    const bool silent = synthesis == Synthesis::Silent;
    BoostSounds s;
    {
        // Bright rush plus a roar at whole cycles of the loop; the noise's tail is blended into its
        // head so the loop has no seam.
        SweptNoise hiss(41), rumble(42);
        const float roar = std::round(70.0f * kLoopSeconds) / kLoopSeconds;
        std::vector<float> v = Render(silent, kLoopSeconds + kLoopFade,
                                      [&](float t)
                                      {
                                          return 0.45f * hiss.Next(0.55f) * 2.0f +
                                                 0.5f * rumble.Next(0.97f) * 4.0f +
                                                 0.12f * std::sin(kTwoPi * roar * t);
                                      });
        const auto fade = static_cast<std::size_t>(kLoopFade * kSoundSampleRate);
        const std::size_t body = v.size() - fade;
        for (std::size_t i = 0; i < fade && !silent; ++i)
        {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            v[i] = v[i] * w + v[body + i] * (1.0f - w);
        }
        v.resize(body);
        s.loop = Clip("Boost Loop", std::move(v));
    }
    {
        // The burner lighting: noise opening up from dark to bright over half a second.
        SweptNoise n(43);
        const float seconds = 0.6f;
        s.start = Clip("Boost Start", Render(silent, seconds,
                                             [&](float t)
                                             {
                                                 const float k = t / seconds;
                                                 const float level =
                                                     host::Mathf::Clamp01(t / 0.05f) * (1.0f - 0.5f * k);
                                                 return level * 1.6f * n.Next(0.95f - 0.5f * k);
                                             }));
    }
    {
        // Going out: a short puff falling dark and quiet.
        SweptNoise n(44);
        const float seconds = 0.5f;
        s.end = Clip("Boost End", Render(silent, seconds,
                                         [&](float t)
                                         {
                                             const float k = t / seconds;
                                             return std::exp(-t / 0.12f) * 1.4f * n.Next(0.5f + 0.45f * k);
                                         }));
    }
    return s;
}

const BoostSounds& Boost(const host::World& world)
{
    const host::AudioDevice* device = world.GetSystem<host::AudioDevice>();
    if (device != nullptr && !device->IsSilent())
    {
        static const BoostSounds full = MakeBoostSounds();
        return full;
    }
    static const BoostSounds silent = MakeBoostSounds(Synthesis::Silent);
    return silent;
}

} // namespace content
