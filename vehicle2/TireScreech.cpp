// TireScreech: choosing and shaping the skid sound.
#include "vehicle2/TireScreech.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/TireMarkCreate.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

using family::Abs;
using family::MaxAbs;

// Plays one skid sound for the whole vehicle, driven by its wheels' slip. Awake finds the audio
// source and the vehicle on the root object, and Start, which needs that vehicle, collects the
// wheels and blends their mark thresholds into one. Update reduces the wheels to a single strength
// and a clip choice, then starts, eases or stops the source.
void TireScreech::Awake()
{
    snd = GetGameObject().GetComponent<host::AudioSource>();
    vp = GetGameObject().Root()->GetComponent<VehicleParent>();
}

void TireScreech::Start()
{
    wheels.clear();
    if (vp == nullptr)
        return;
    bool first = true;
    for (const host::Handle<Wheel>& h : vp->wheels)
    {
        Wheel* w = h.Get();
        wheels.push_back(w);
        const TireMarkCreate* marks = w != nullptr ? w->GetGameObject().GetComponent<TireMarkCreate>() : nullptr;
        if (marks == nullptr)
            continue;
        // This is a running blend, not an even mean: thresholds 0.2, 0.4 and 0.6 give 0.2, 0.3,
        // then 0.45, so later wheels weigh more.
        slipThreshold = first ? marks->slipThreshold : (marks->slipThreshold + slipThreshold) * 0.5f;
        first = false;
    }
}

void TireScreech::Update()
{
    screech = 0.0f;
    bool allPopped = true, nonePopped = true;
    float scrape = 0.0f;
    for (const Wheel* w : wheels)
    {
        if (w == nullptr || !w->connected)
            continue;
        if (Abs(MaxAbs(MaxAbs(w->sidewaysSlip, w->forwardSlip), scrape)) > slipThreshold)
        {
            allPopped = allPopped && w->popped;
            nonePopped = nonePopped && !w->popped;
        }
        if (w->grounded)
        {
            // The last grounded wheel in the list decides the surface, and the choice is kept
            // while no wheel touches the ground.
            surfaceType = &GroundSurfaceMaster::Row(w->contactPoint.surfaceType);
            if (surfaceType->alwaysScrape)
                scrape = slipThreshold + host::Mathf::Min(0.5f, Abs(0.001f * w->rawRPM));
        }
        const float s = family::Clamp01(Abs(MaxAbs(MaxAbs(w->sidewaysSlip, w->forwardSlip), scrape)) - slipThreshold);
        // Squaring softens light slip: an excess of 0.5 counts as 0.25, while a full 1 stays 1.
        screech = host::Mathf::Max(screech, s * s);
    }
    if (snd == nullptr || surfaceType == nullptr)
        return;
    const auto& clip = allPopped ? surfaceType->rimSnd : (nonePopped ? surfaceType->tireSnd : surfaceType->tireRimSnd);
    if (clip && snd->clip != clip)
        snd->clip = clip;
    const float dt = GetWorld().GetTime().deltaTime;
    if (screech > 0.0f)
    {
        if (snd->IsPlaying())
        {
            const float share = wheels.empty() ? 0.0f : static_cast<float>(vp->groundedWheels) / static_cast<float>(wheels.size());
            // With screech at 0.5 and two of four wheels grounded, the target is 0.25; a dt of
            // 0.02 covers 4% of the remaining distance.
            snd->volume = family::Lerp(snd->volume, screech * share, 2.0f * dt);
            snd->pitch = family::Lerp(snd->pitch, 0.5f + 0.9f * screech, 2.0f * dt);
        }
        else if (snd->clip)
        {
            // Starting silent lets the following frames ease the volume in.
            snd->volume = 0.0f;
            snd->Play();
        }
    }
    else if (snd->IsPlaying())
    {
        snd->volume = 0.0f;
        snd->Stop();
    }
}
