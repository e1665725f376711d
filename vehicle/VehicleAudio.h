#pragma once
// VehicleAudio: every sound of a player car, made from its VehicleController's state: an engine note
// whose pitch follows a simulated engine speed through a simulated gearbox, turbo whine with
// blow-offs, transmission whine, tire skid and off-road roll, suspension bumps, impacts, body
// scrapes and wind. Looping sounds are AudioSources in the car's tree (authored in the settings
// records) whose pitch and volume are set every frame; short sounds are one-shot objects placed in
// the world and destroyed when their clip is over.
//
// On becoming active it switches on the controller's contact processing and extended tire data.
// Without an audible device (none, or the null device of headless runs) the loops are left alone:
// the engine is still simulated (the telemetry shows its gear and rpm) and one-shots still start,
// but no source is touched every frame. The master volume (the menu's volume setting) is applied by
// the audio device on top of every volume set here.
//
// Sits on the car's root next to the controller; owns nothing but its settings' values (sources and
// clips are shared). Main thread only: the physics step only notes bumps (no allocation there); they
// sound in the next frame. Units: rpm, m/s, N, seconds.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "vehicle/VehicleAudioSettings.h"

#include <array>
#include <memory>
#include <vector>

namespace host
{
class AudioClip;
class AudioSource;
class GameObject;
} // namespace host

namespace Kestrel
{

class VehicleController;

class VehicleAudio : public host::ComponentOf<VehicleAudio>
{
public:
    EngineAudio engine;
    EngineExtrasAudio engineExtras;
    WheelsAudio wheels;
    ImpactsAudio impacts;
    DragsAudio drags;
    WindAudio wind;

    host::Handle<host::AudioSource> audioClipTemplate; // template of the one-shot objects (optional)
    float skidRatioChangeRate = 40.0f;
    float offroadSpeedChangeRate = 20.0f;
    float offroadCutoutSpeed = 0.02f;
    float dragCutoutSpeed = 0.01f;
    float turboRatioChangeRate = 8.0f;
    float wheelsRpmChangeRateLimit = 400.0f; // (rpm per second)

    int simulatedGear() const { return m_gear; }
    float simulatedEngineRpm() const { return m_engineRpm; }
    float skidRatio() const { return m_skidRatio; }
    float offroadSpeed() const { return m_offroadSpeed; }
    float turboRatio() const { return m_turboRatio; }

    // Plays clip once at a world position (volume and pitch below 0.01 or no clip: nothing), on one of
    // kOneShotVoices reused voice objects under the car (the one free longest, or the oldest), so a
    // bump or an impact in a running level creates nothing.
    static constexpr int kOneShotVoices = 6;
    host::GameObject* PlayOneTime(const std::shared_ptr<host::AudioClip>& clip, host::Vector3 position,
                                  float volume, float pitch = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Engine and extras (VehicleAudioEngine.cpp)
    void DoEngineAudio(float dt);
    void DoEngineExtraAudio(float dt, float now);
    // Body, wind, tires, bumps and impacts (VehicleAudioBody.cpp)
    void DoBodyDragAudio(float now);
    void DoWindAudio();
    void DoTireAudio(float dt);
    void PlayPendingBumps();
    void DoImpactAudio();

    // The shared operations on the loops; each does nothing without a source or an audible device.
    void ContinuousSound(host::AudioSource* source, float ratio, float minPitch, float maxPitch, float minVolume,
                         float maxVolume) const;
    void ContinuousPitch(host::AudioSource* source, float ratio, float minPitch, float maxPitch) const;
    void VolumeChange(host::AudioSource* source, float target, float rateUp, float rateDown, float dt) const;
    void SpeedBasedSound(host::AudioSource* source, float speed, float cutoutSpeed, float minSpeed,
                         float maxSpeed, float cutoutPitch, float minPitch, float maxPitch, float minVolume,
                         float maxVolume) const;
    void StartLoop(host::AudioSource& source) const;
    void StopAllLoops();

    void MakeOneShotVoices();

    host::Handle<VehicleController> m_vehicle;
    std::array<host::Handle<host::AudioSource>, kOneShotVoices> m_voices;
    std::array<float, kOneShotVoices> m_voiceFreeAt{}; // (s of real time) when each voice's clip ends
    bool m_listening = false; // the impact listener is on the controller
    bool m_audible = false;   // an audible device this frame
    float m_engineRpm = 0.0f;
    float m_engineThrottleRpm = 0.0f;
    float m_engineRpmDamp = 0.0f;
    float m_wheelsRpm = 0.0f;
    int m_gear = 0;
    int m_lastGear = 0;
    float m_skidRatio = 0.0f;
    float m_offroadSpeed = 0.0f;
    float m_lastScratchTime = 0.0f;
    float m_turboRatio = 0.0f;
    float m_lastTurboDumpTime = 0.0f;
    float m_lastThrottleInput = 0.0f;
    float m_lastThrottlePressedTime = 0.0f;
    std::vector<WheelAudioData> m_audioData;
};

} // namespace Kestrel
