#pragma once
// VehicleAudioSettings: the authored sound settings of a player car, grouped by what they voice
// (engine, engine extras, wheels, impacts, drags, wind), and the per-wheel memory of the bump sound.
// Plain records held by VehicleAudio; every source and clip is optional and a missing one silences
// only its own sound. Pitches are playback-rate multipliers, volumes 0..1, speeds m/s, forces N,
// engine speed in rpm, rates per second.

#include "host/core/Handle.h"

#include <memory>

namespace host
{
class AudioClip;
class AudioSource;
} // namespace host

namespace Kestrel
{

struct EngineAudio
{
    host::Handle<host::AudioSource> audioSource; // looping engine sound
    float idleRpm = 600.0f;
    float idlePitch = 0.25f;
    float idleVolume = 0.4f;
    float maxRpm = 6000.0f;
    float maxPitch = 1.5f;
    float maxVolume = 0.6f;
    float throttleRpmBoost = 500.0f;   // rpm added at full throttle
    float throttleVolumeBoost = 0.4f;  // volume added at full throttle
    float wheelsToEngineRatio = 16.0f; // engine rpm per driven-wheel rpm
    int gears = 5;                     // raised to 2 when the component becomes active
    float gearDownRpm = 2500.0f;       // rpm right after an upshift
    float gearUpRpm = 5000.0f;         // rpm at which the next gear is taken
    float gearUpRpmRate = 5.0f;        // smoothing rate after an upshift
    float gearDownRpmRate = 6.0f;      // smoothing rate after a downshift
    float volumeChangeRateUp = 48.0f;
    float volumeChangeRateDown = 16.0f;
};

struct EngineExtrasAudio
{
    host::Handle<host::AudioSource> turboAudioSource; // looping turbo whine
    float turboMinRpm = 3500.0f;
    float turboMaxRpm = 5500.0f;
    float turboMinPitch = 0.8f;
    float turboMaxPitch = 1.5f;
    float turboMaxVolume = 1.0f;
    bool turboRequiresThrottle = true;
    std::shared_ptr<host::AudioClip> turboDumpClip; // blow-off one-shot
    float turboDumpMinRpm = 5000.0f;
    float turboDumpMinInterval = 2.0f;     // (s) between blow-offs
    float turboDumpMinThrottleTime = 0.3f; // (s) the throttle must have been held
    float turboDumpVolume = 0.5f;
    host::Handle<host::AudioSource> transmissionAudioSource; // looping transmission whine
    float transmissionMaxRatio = 0.9f;
    float transmissionMinPitch = 0.2f;
    float transmissionMaxPitch = 1.1f;
    float transmissionMinVolume = 0.1f;
    float transmissionMaxVolume = 0.2f;
};

struct WheelsAudio
{
    host::Handle<host::AudioSource> skidAudioSource; // looping skid sound
    float skidMinSlip = 2.0f;                        // combined tire slip (m/s)
    float skidMaxSlip = 7.0f;
    float skidMinPitch = 0.9f; // the pitch falls as the slip grows
    float skidMaxPitch = 0.8f;
    float skidMaxVolume = 0.75f;
    host::Handle<host::AudioSource> offroadAudioSource; // looping roll on soft ground
    float offroadMinSpeed = 1.0f;
    float offroadMaxSpeed = 20.0f;
    float offroadMinPitch = 0.3f;
    float offroadMaxPitch = 2.5f;
    float offroadMinVolume = 0.3f;
    float offroadMaxVolume = 0.6f;
    std::shared_ptr<host::AudioClip> bumpAudioClip; // suspension bump one-shot
    float bumpMinForceDelta = 2000.0f;              // suspension force rise in one step (N)
    float bumpMaxForceDelta = 18000.0f;
    float bumpMinVolume = 0.2f;
    float bumpMaxVolume = 0.6f;
};

struct ImpactsAudio
{
    std::shared_ptr<host::AudioClip> hardImpactAudioClip;
    std::shared_ptr<host::AudioClip> softImpactAudioClip;
    float minSpeed = 0.1f;
    float maxSpeed = 10.0f;
    float minPitch = 0.3f;
    float maxPitch = 0.6f;
    float randomPitch = 0.2f;
    float minVolume = 0.7f;
    float maxVolume = 1.0f;
    float randomVolume = 0.2f;
};

struct DragsAudio
{
    host::Handle<host::AudioSource> hardDragAudioSource; // looping scrape sounds
    host::Handle<host::AudioSource> softDragAudioSource;
    float minSpeed = 2.0f;
    float maxSpeed = 20.0f;
    float minPitch = 0.6f;
    float maxPitch = 0.8f;
    float minVolume = 0.8f;
    float maxVolume = 1.0f;
    std::shared_ptr<host::AudioClip> scratchAudioClip; // one-shot
    float scratchRandomThreshold = 0.02f;
    float scratchMinSpeed = 2.0f;
    float scratchMinInterval = 0.2f;
    float scratchMinPitch = 0.7f;
    float scratchMaxPitch = 1.1f;
    float scratchMinVolume = 0.9f;
    float scratchMaxVolume = 1.0f;
};

struct WindAudio
{
    host::Handle<host::AudioSource> windAudioSource;
    float minSpeed = 3.0f;
    float maxSpeed = 30.0f;
    float minPitch = 0.5f;
    float maxPitch = 1.0f;
    float maxVolume = 0.5f;
};

// What the bump sound remembers of one wheel between physics steps. A bump found in a step is kept
// in pendingVolume and played in the next frame, so the physics step itself creates no object.
struct WheelAudioData
{
    float lastDownforce = 0.0f;     // (N)
    float lastWheelBumpTime = 0.0f; // physics time (s)
    float pendingVolume = 0.0f;     // 0: no bump waiting
};

} // namespace Kestrel
