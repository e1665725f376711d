// EngineSoundSynth: the two engine voices and how rpm and load drive them.
#include "vehicle2/EngineSoundSynth.h"

#include "vehicle2/FamilyMath.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

#include <cmath>
#include <vector>

namespace
{
constexpr int kRate = 22050;        // (Hz)
constexpr float kFiringHz = 33.33f; // four cylinders at kClipRpm: two firings a turn
constexpr int kHarmonics = 12;
} // namespace

std::shared_ptr<host::AudioClip> EngineSoundSynth::MakeVoice(bool load)
{
    // Exactly 30 firing periods, so the loop joins without a click.
    const int frames = static_cast<int>(std::lround(30.0 * kRate / kFiringHz));
    std::vector<float> samples(static_cast<std::size_t>(frames));
    std::uint32_t noise = load ? 0x9E3779B9u : 0x7F4A7C15u;
    float lowpass = 0.0f;
    for (int i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (int h = 1; h <= kHarmonics; ++h)
        {
            // The load voice keeps its upper harmonics; the coast voice rolls them off fast.
            const double fall = load ? 1.0 / h : 1.0 / (h * h);
            v += fall * std::sin(2.0 * 3.14159265358979 * kFiringHz * h * t + h * 0.7);
        }
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        lowpass += (white - lowpass) * 0.2f;
        // Each firing pulse carries a little combustion roughness, more under load.
        const double pulse = 0.5 + 0.5 * std::sin(2.0 * 3.14159265358979 * kFiringHz * t);
        v += (load ? 0.35 : 0.1) * lowpass * pulse;
        samples[static_cast<std::size_t>(i)] = static_cast<float>(0.35 * v);
    }
    return host::AudioClip::Create(load ? "engine load" : "engine coast", 1, kRate, std::move(samples));
}

void EngineSoundSynth::Awake()
{
    static const std::shared_ptr<host::AudioClip> coast = MakeVoice(false);
    static const std::shared_ptr<host::AudioClip> loaded = MakeVoice(true);
    host::GameObject& self = GetGameObject();
    m_time = &GetWorld().GetTime();
    for (host::AudioSource** voice : {&m_coast, &m_loadVoice})
    {
        host::AudioSource& s = self.AddComponent<host::AudioSource>();
        s.clip = voice == &m_coast ? coast : loaded;
        s.loop = true;
        s.playOnAwake = true;
        s.spatialBlend = 1.0f;
        s.minDistance = 5.0f;
        s.volume = 0.0f;
        *voice = &s;
    }
}

void EngineSoundSynth::OnEnable()
{
    for (host::AudioSource* s : {m_coast, m_loadVoice})
        if (s != nullptr && s->IsActiveAndEnabled() && !s->IsPlaying())
            s->Play();
}

void EngineSoundSynth::Update()
{
    const float dt = m_time->unscaledDeltaTime;
    const float rpm = host::Mathf::Clamp(engineRPM, 300.0f, maxRPMLimit);
    m_pitch = rpm / kClipRpm;
    m_load = family::Lerp(m_load, gasPedalPressed ? 1.0f : 0.0f, dt * 8.0f);
    // A shift cuts the load for its length; reversing whines a little higher.
    const float shiftDip = shifting ? 0.6f : 1.0f;
    const float rev = reversing ? 1.08f : 1.0f;
    const float level = volume * (0.55f + 0.45f * rpm / maxRPMLimit) * shiftDip;
    if (m_coast != nullptr)
    {
        m_coast->pitch = m_pitch * rev;
        m_coast->volume = level * (1.0f - 0.7f * m_load);
    }
    if (m_loadVoice != nullptr)
    {
        m_loadVoice->pitch = m_pitch * rev;
        m_loadVoice->volume = level * m_load;
    }
}
