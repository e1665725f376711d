// Engine-sound links: from the engine's state to the synthesiser's inputs.
#include "vehicle2/EngineSoundLink.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/EngineSoundSynth.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/GasMotor.h"
#include "vehicle2/VehicleParent.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

using family::Lerp;

namespace
{
constexpr float kMaxSpeedKmh = 250.0f;
constexpr float kIdleRpm = 900.0f;
} // namespace

void EngineSoundLinkMobile::Awake()
{
    car = GetGameObject().Root();
    m_time = &GetWorld().GetTime();
    engineObject = car->FindChild("engine");
    if (engineObject == nullptr)
        engineObject = car->FindChild("chassis/engine");
    sound = GetGameObject().GetComponent<EngineSoundSynth>();
    vp = car->GetComponent<VehicleParent>();
    if (engineObject != nullptr)
    {
        gm = engineObject->GetComponent<GasMotor>();
        targetDrive = engineObject->GetComponent<DriveForce>();
        engine = engineObject->GetComponent<Motor>();
        // The motor's snd is cleared along with the source, or it would keep pointing at a
        // destroyed component.
        if (host::AudioSource* own = engineObject->GetComponent<host::AudioSource>())
        {
            GetWorld().Destroy(own); // the synthesiser stands in for it
            if (engine != nullptr)
                engine->snd = nullptr;
        }
    }
    if (sound != nullptr)
        sound->maxSpeed = kMaxSpeedKmh;
}

void EngineSoundLinkMobile::Update()
{
    if (sound == nullptr || vp == nullptr || gm == nullptr || targetDrive == nullptr || engine == nullptr)
        return;
    const host::Time& time = *m_time;
    sound->speed = vp->velMag * 3.6f;
    sound->shifting = gm->shifting;
    if (!engine->ignition)
        targetPitch = 0.0f;
    if (engine->ignition && engine->health > 0.0f)
    {
        sound->SetEnabled(true);
        pitchFactor = gm->ShiftPitchFactor();
        // maxRPM counts in thousands: a feedback of 3500 rpm and a maxRPM of 7 give 0.5 before the
        // shift factor.
        targetPitch = gm->maxRPM > 0.0f
                          ? family::Abs(targetDrive->feedbackRPM * 0.001f / gm->maxRPM) * pitchFactor
                          : 0.0f;
        // Closes a share of the gap each frame, a third at 60 frames a second. The wobble term is
        // 0 at full health, and its amplitude grows with damage.
        pitch = Lerp(pitch, Lerp(engine->minPitch, engine->maxPitch, targetPitch), time.deltaTime * 20.0f) +
                engine->damagePitchWiggle * host::Mathf::Sin(time.time * 200.0f * (1.0f - engine->health)) *
                    (1.0f - engine->health) * 0.1f;
    }
    else
        sound->SetEnabled(false);

    // At least 10, so the offset taken off below is at most a tenth of the limit and its divisor
    // is not 0.
    rpmSensity = host::Mathf::Max(10.0f, rpmSensity);
    const float limit = sound->maxRPMLimit;
    if (vp->accelInput > 0.0f)
    {
        // A limit of 7000, pitch 1.2, range 0.4 and rpmSensity 20 give 5600 - 350 = 5250 rpm.
        const float range =
            family::SafeDivide(engine->minPitch, engine->maxPitch, 0.0f, m_warnedPitchRange,
                               "engine sound link: maxPitch is 0; reading the bottom of the range");
        sound->engineRPM = limit * (pitch - range) - limit / rpmSensity;
    }
    else if (sound->engineRPM > kIdleRpm)
    {
        // The step grows with road speed: at 100 km/h it is 20 rpm. A result between 1 and 900 is
        // left there; only one below 1 jumps back to idle.
        sound->engineRPM -= vp->velMag * 3.6f / 10.0f + 10.0f;
        if (sound->engineRPM < 1.0f)
            sound->engineRPM = kIdleRpm;
    }
    else if (sound->engineRPM < 1.0f)
        sound->engineRPM = kIdleRpm;
    SetPedal();
}

// Relies on Update() having checked the pointers. A negative throttle counts as pedal here too,
// while Update() derives the rpm from pitch only above 0.
void EngineSoundLinkMobile::SetPedal()
{
    sound->reversing = vp->reversing;
    sound->gasPedalPressed = vp->accelInput != 0.0f && !gm->shifting;
}

void EngineSoundLink::SetPedal()
{
    if (vp->accelInput != 0.0f)
        sound->gasPedalPressed =
            releaseGasPedalAtShifting == ReleaseGasPedalAtShifting::True ? !gm->shifting : true;
    else
        sound->gasPedalPressed = false;
    sound->reversing = vp->reversing;
    // Comes last so that it overrules both a released throttle and a shift.
    if (vp->brakeIsReverse && vp->reversing && vp->brakeInput > 0.0f)
        sound->gasPedalPressed = true;
}
