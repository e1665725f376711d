// Motor: boost reserve and the engine sound's pitch and volume.
#include "vehicle2/Motor.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/SprayAim.h"
#include "vehicle2/VehicleParent.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/ParticleEffect.h"

using family::Lerp;

// Runs before either step, since both dereference m_time. The boost start and end clips get their
// own non-looping AudioSource, built from the loop's, because MotorFixedStep stops the loop source
// in the same step in which it plays boostEnd.
void Motor::Awake()
{
    m_time = &GetWorld().GetTime();
    vp = GetGameObject().GetComponentInParent<VehicleParent>();
    snd = GetGameObject().GetComponent<host::AudioSource>();
    if (snd != nullptr)
        snd->pitch = minPitch;
    if (host::AudioSource* loop = boostLoopSnd.Get())
    {
        host::GameObject& one = GetWorld().CreateObject("Boost Sound", &loop->GetGameObject());
        boostSnd = &one.AddComponent<host::AudioSource>(*loop);
        boostSnd->loop = false;
        boostSnd->playOnAwake = false;
    }
}

void Motor::MotorFixedStep()
{
    health = family::Clamp01(health);
    const float scale = m_time->timeScale;
    // Uses boosting as the previous step left it. At time scale 1 the default burn rate costs 0.01
    // * 0.05 = 0.0005 a step, so a full reserve of 1 lasts about 2000 steps. The clamp below also
    // caps what StuntDetect has added.
    if (boosting)
        boost -= boostBurnRate * scale * 0.05f;
    boost = host::Mathf::Clamp(boost, 0.0f, maxBoost);
    // Saved before boosting is decided again, so the sound code below can tell a start or an end
    // from a steady state.
    boostPrev = boosting;
    if (vp == nullptr)
        return;

    // A hovering vehicle counts as driven in both directions, a wheeled one only under forward
    // throttle or when rolling forward faster than 1.
    const bool driven = vp->hover ? (vp->accelInput != 0.0f || family::Abs(vp->localVelocity.z) > 1.0f)
                                  : (vp->accelInput > 0.0f || vp->localVelocity.z > 1.0f);
    // Starting needs boostReleased, continuing only needs boosting. If the reserve runs dry with
    // the button held, boosting drops while boostReleased stays false, so a refill cannot restart
    // the boost until the button is let go.
    if (canBoost && ignition && health > 0.0f && !vp->crashing && boost > 0.0f && driven &&
        (boostReleased || boosting) && vp->boostButton)
    {
        if (!boosting)
            boostReleased = false;
        boosting = true;
    }
    else
        boosting = false;
    if (!vp->boostButton)
        boostReleased = true;

    host::AudioSource* loop = boostLoopSnd.Get();
    if (loop == nullptr || boostSnd == nullptr || !loop->IsActiveAndEnabled())
        return;
    if (boosting && !loop->IsPlaying())
        loop->Play();
    else if (!boosting && loop->IsPlaying())
        loop->Stop();
    if (boosting && !boostPrev && boostStart)
        boostSnd->PlayOneShot(boostStart);
    else if (!boosting && boostPrev && boostEnd)
        boostSnd->PlayOneShot(boostEnd);
}

void Motor::MotorFrameStep()
{
    const host::Time& time = *m_time;
    if (snd != nullptr)
    {
        if (!ignition || health <= 0.0f)
            snd->SetEnabled(false);
        else
        {
            snd->SetEnabled(true);
            // The wobble grows with damage and vanishes at health 1; at health 0.5 its amplitude
            // is 0.05 * damagePitchWiggle.
            snd->pitch = Lerp(snd->pitch, Lerp(minPitch, maxPitch, targetPitch), time.deltaTime * 20.0f) +
                         damagePitchWiggle * host::Mathf::Sin(time.time * 200.0f * (1.0f - health)) *
                             (1.0f - health) * 0.1f;
            // A targetPitch from 0 to 1 aims the volume at 0.3 to 1, so an idling engine stays
            // audible.
            snd->volume = Lerp(snd->volume, targetPitch * 0.7f + 0.3f, time.deltaTime * 20.0f);
        }
    }
    for (const host::Handle<host::ParticleEffect>& p : boostParticles)
        if (host::ParticleEffect* e = p.Get())
        {
            if (boosting && !e->IsPlaying())
            {
                // SprayAim may have disabled the idle effect and itself, so both are switched back
                // on before playing.
                WakeEffect(*e);
                e->Play();
            }
            else if (!boosting && e->IsPlaying())
                e->Stop();
        }
}
