// VehicleAudio: the engine note through the simulated gearbox, the turbo with its blow-off and the
// transmission whine.
#include "vehicle/VehicleAudio.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "vehicle/EngineGearbox.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace Kestrel
{

using host::Mathf::Clamp01;
using host::Mathf::InverseLerp;
using host::Mathf::Lerp;

// Works from the driven wheels through the gearbox to the engine speed. When no wheel is driven,
// the simulated values stay as they were.
void VehicleAudio::DoEngineAudio(float dt)
{
    const VehicleController& vehicle = *m_vehicle.Get();
    float spin = 0.0f;
    int driven = 0;
    for (const WheelData& wd : vehicle.wheelData())
    {
        if (!wd.wheel.drive)
            continue;
        spin += wd.angularVelocity;
        ++driven;
    }
    host::AudioSource* source = engine.audioSource.Get();
    if (driven == 0)
    {
        if (source != nullptr && source->IsPlaying())
            source->Stop();
        return;
    }
    // rad/s to rpm: degrees per second over 360 per turn, times 60 s.
    const float wheelsRpm = spin / static_cast<float>(driven) * 57.29578f / 6.0f;
    // Limits how fast the wheel speed may change, so a wheel that locks or spins up does not make
    // the engine jump: from 800 rpm to 0 takes 2 s at the default 400.
    m_wheelsRpm = host::Mathf::MoveTowards(m_wheelsRpm, wheelsRpm, wheelsRpmChangeRateLimit * dt);

    const GearAndRpm shift = SimulateGearbox(m_wheelsRpm, engine);
    m_gear = shift.gear;
    // The rate chosen at a shift stays in force until the next one.
    if (m_gear != m_lastGear)
        m_engineRpmDamp = m_gear > m_lastGear ? engine.gearUpRpmRate : engine.gearDownRpmRate;
    m_engineRpm = Lerp(m_engineRpm, shift.targetRpm, m_engineRpmDamp * dt);
    // The throttle's share is kept apart from m_engineRpm, so it raises the note without changing
    // the engine speed that the turbo and simulatedEngineRpm use.
    m_engineThrottleRpm =
        Lerp(m_engineThrottleRpm, vehicle.throttleInput * engine.throttleRpmBoost, m_engineRpmDamp * dt);

    // Checked after the simulation, because the turbo and the getters need gear and rpm even
    // without an engine source.
    if (source == nullptr)
        return;
    // With the defaults a sum of 3300 rpm gives ratio 0.5: pitch 0.875, and a target volume of
    // 0.5, or 0.9 at full throttle.
    const float ratio = InverseLerp(engine.idleRpm, engine.maxRpm, m_engineRpm + m_engineThrottleRpm);
    ContinuousPitch(source, ratio, engine.idlePitch, engine.maxPitch);
    VolumeChange(source,
                 Lerp(engine.idleVolume, engine.maxVolume, ratio) +
                     std::fabs(vehicle.throttleInput) * engine.throttleVolumeBoost,
                 engine.volumeChangeRateUp, engine.volumeChangeRateDown, dt);
}

void VehicleAudio::DoEngineExtraAudio(float dt, float now)
{
    const VehicleController& vehicle = *m_vehicle.Get();
    const float throttle = vehicle.throttleInput;
    EngineExtrasAudio& x = engineExtras;

    float turbo = InverseLerp(x.turboMinRpm, x.turboMaxRpm, m_engineRpm);
    if (x.turboRequiresThrottle)
        turbo *= Clamp01(throttle);
    m_turboRatio = Lerp(m_turboRatio, turbo, turboRatioChangeRate * dt);
    ContinuousSound(x.turboAudioSource.Get(), m_turboRatio, x.turboMinPitch, x.turboMaxPitch, 0.0f,
                    x.turboMaxVolume);

    // The comparison below uses the time the throttle was last near zero before this frame.
    const float lastPressed = m_lastThrottlePressedTime;
    // Updated after the copy, so the frame of the release does not wipe out how long the throttle
    // was held. Last low at 10.0 s and released at 10.4 s gives 0.4 s, more than the default 0.3.
    if (throttle < 0.2f)
        m_lastThrottlePressedTime = now;
    if (x.turboDumpClip != nullptr && now - m_lastTurboDumpTime > x.turboDumpMinInterval &&
        m_engineRpm > x.turboDumpMinRpm)
    {
        // At 60 frames/s the throttle must fall by more than a third within one frame: 1 to 0.4 is
        // a rate of -36. Testing dt first avoids a division by zero.
        const bool fastRelease = dt > 0.0f && throttle < 0.5f && (throttle - m_lastThrottleInput) / dt < -20.0f;
        const bool upshift = m_lastGear > 0 && m_gear > 0 && m_gear > m_lastGear;
        if ((fastRelease || upshift) && now - lastPressed > x.turboDumpMinThrottleTime)
        {
            const host::AudioSource* turboSource = x.turboAudioSource.Get();
            const host::Vector3 at = turboSource != nullptr ? turboSource->GetTransform().Position()
                                                            : GetGameObject().Root()->GetTransform().Position();
            PlayOneTime(x.turboDumpClip, at, x.turboDumpVolume);
            m_lastTurboDumpTime = now;
        }
    }

    // Built from the wheel speed and not the current gear, so a shift causes no drop in the whine;
    // the absolute value lets it sound in reverse too. With the defaults 843.75 wheel rpm gives
    // 13500 over 27000, ratio 0.5.
    const float transmission = std::fabs(m_wheelsRpm * engine.wheelsToEngineRatio) /
                               (engine.maxRpm * static_cast<float>(engine.gears) * x.transmissionMaxRatio);
    ContinuousSound(x.transmissionAudioSource.Get(), transmission, x.transmissionMinPitch, x.transmissionMaxPitch,
                    x.transmissionMinVolume, x.transmissionMaxVolume);
}

} // namespace Kestrel
