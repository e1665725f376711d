#pragma once
// EngineSoundSynth: the engine-sound synthesiser of the second family. It is driven each frame with
// the engine rpm, the road speed (km/h), a shifting flag, a gas-pedal flag and a reversing flag, and
// exposes its rpm limit. The sound is two looping voices made once at activation from harmonic
// stacks of the firing frequency: a dull coast voice and a bright, rougher load voice. Pitch follows
// rpm (playback rate = rpm / kClipRpm), the blend between the voices follows the pedal (load), and a
// shift dips the level. It plays through two AudioSources on its own object, so the host's device
// makes it heard; on the null device it costs only the per-frame field writes. Main thread only.

#include "host/core/Component.h"

#include <memory>

namespace host
{
class AudioClip;
class AudioSource;
struct Time;
} // namespace host

class EngineSoundSynth : public host::ComponentOf<EngineSoundSynth>
{
public:
    static constexpr float kClipRpm = 1000.0f; // the rpm the voices were made at

    float maxRPMLimit = 7000.0f; // (rpm) the highest rpm the links drive it to
    float engineRPM = 900.0f;    // (rpm) set by the links
    float speed = 0.0f;          // (km/h)
    float maxSpeed = 250.0f;     // (km/h)
    bool shifting = false;
    bool gasPedalPressed = false;
    bool reversing = false;
    float volume = 0.8f;

    // The playback rate and voice levels the last frame set (for tests and the HUD).
    float Pitch() const { return m_pitch; }
    float LoadLevel() const { return m_load; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    static std::shared_ptr<host::AudioClip> MakeVoice(bool load);
    const host::Time* m_time = nullptr; // the world's clock, found at activation
    host::AudioSource* m_coast = nullptr;
    host::AudioSource* m_loadVoice = nullptr;
    float m_pitch = 0.9f;
    float m_load = 0.0f; // 0 coasting .. 1 full load, smoothed
};
