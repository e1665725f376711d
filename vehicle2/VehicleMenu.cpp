// VehicleMenu: HUD texts and meters, spawning and flipping the vehicle.
#include "vehicle2/VehicleMenu.h"

#include "vehicle2/CameraControl.h"
#include "vehicle2/ContinuousTransmission.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/FlipControl.h"
#include "vehicle2/GearboxTransmission.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/Motor.h"
#include "vehicle2/StuntDetect.h"
#include "vehicle2/VehicleDebug.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"

#include <cstdio>

namespace
{
// Speeds are held in m/s and converted only for display: 20 m/s gives 44.7, shown as "45 MPH".
constexpr float kMph = 2.23694f;     // (mph per m/s)
constexpr float kStuntLinger = 2.0f; // (s)
} // namespace

// Looks up the parts the HUD reads and keeps them as plain pointers that Update uses each frame.
// `gearbox` and `varTrans` are views of the same `trans`, and either is null when the transmission
// is of another kind. A part the vehicle lacks stays null, and Update skips its readout.
void VehicleMenu::Follow(host::GameObject& vehicle)
{
    newVehicle = vehicle.GetHandle();
    vp = vehicle.GetComponent<VehicleParent>();
    trans = vehicle.GetComponentInChildren<Transmission>();
    gearbox = dynamic_cast<GearboxTransmission*>(trans);
    varTrans = dynamic_cast<ContinuousTransmission*>(trans);
    if (trans != nullptr)
    {
        // `automatic` has just been set from autoShift, so the brake doubles as reverse in
        // automatic mode, and in manual mode only with a continuous transmission. A manual gearbox
        // has its own reverse gear.
        trans->automatic = autoShift;
        if (vp != nullptr)
            vp->brakeIsReverse = autoShift || (varTrans != nullptr && !trans->automatic);
    }
    FlipControl* flip = vehicle.GetComponent<FlipControl>();
    stunter = vehicle.GetComponent<StuntDetect>();
    // Flip power and rotation correction exclude each other: stunt mode with assist gives the
    // first, normal driving with assist the second, and without assist both are zero.
    if (flip != nullptr && stunter != nullptr)
    {
        flip->flipPower = stuntMode && assist ? host::Vector3(10.0f, 10.0f, -10.0f) : host::Vector3::Zero();
        flip->rotationCorrection =
            !stuntMode && assist ? host::Vector3(5.0f, 1.0f, 10.0f) : host::Vector3::Zero();
        flip->stopFlip = assist;
    }
    engine = vehicle.GetComponentInChildren<Motor>();
    if (host::Text* score = scoreText.Get())
        score->GetGameObject().SetActive(stuntMode);
    // The target is set before Initialize, so the camera is set up with the new vehicle already as
    // its target.
    if (CameraControl* c = cam.Get())
    {
        c->target = vehicle.GetHandle();
        c->Initialize();
    }
}

// An index out of range or an empty template handle does nothing. Without a spawn point the
// vehicle appears at the world origin.
void VehicleMenu::SpawnVehicle(int vehicle)
{
    if (vehicle < 0 || vehicle >= static_cast<int>(vehicles.size()) ||
        vehicles[static_cast<std::size_t>(vehicle)].Get() == nullptr)
        return;
    const host::GameObject* point = spawnPoint.Get();
    const host::Vector3 at = point != nullptr ? point->GetTransform().Position() : host::Vector3::Zero();
    host::GameObject& made =
        GetWorld().Instantiate(*vehicles[static_cast<std::size_t>(vehicle)].Get(), at,
                               host::Quaternion::LookRotation(spawnRot, GlobalControl::worldUpDir));
    // Must come before Follow, which copies autoShift into the transmission and derives
    // brakeIsReverse from it.
    autoShift = true;
    Follow(made);
}

// Acts on whatever the camera is targeting, not on newVehicle, and does nothing unless that object
// carries a VehicleDebug.
void VehicleMenu::FlipCar()
{
    CameraControl* c = cam.Get();
    host::GameObject* t = c != nullptr ? c->target.Get() : nullptr;
    VehicleDebug* debug = t != nullptr ? t->GetComponent<VehicleDebug>() : nullptr;
    if (debug == nullptr)
        return;
    debug->StartResetRotation();
    if (const host::Scene* scene = GetWorld().ActiveScene();
        scene != nullptr && scene->name == "MySceneMobile")
        debug->StartResetPosition();
}

void VehicleMenu::Update()
{
    const float dt = GetWorld().GetTime().deltaTime;
    // Both flags are forced on every frame, so a value set elsewhere lasts only until the next
    // Update.
    autoShift = true;
    assist = true;
    if (const host::Toggle* t = stuntToggle.Get())
        stuntMode = t->IsOn();
    CameraControl* c = cam.Get();
    if (const host::Toggle* t = camToggle.Get(); t != nullptr && c != nullptr)
        c->stayFlat = t->IsOn();
    chaseCarSpawnTime = host::Mathf::Max(0.0f, chaseCarSpawnTime - dt);
    char line[64];
    if (vp != nullptr)
        if (host::Text* t = speedText.Get())
        {
            std::snprintf(line, sizeof line, "%.0f MPH", static_cast<double>(vp->velMag * kMph));
            t->text = line;
        }
    if (host::Text* t = gearText.Get())
    {
        if (gearbox != nullptr)
        {
            // The gear index counts reverse as 0 and neutral as 1, so the shown number is one
            // lower: index 2 reads "Gear: 1".
            if (gearbox->currentGear == 0)
                t->text = "Gear: R";
            else if (gearbox->currentGear == 1)
                t->text = "Gear: N";
            else
            {
                std::snprintf(line, sizeof line, "Gear: %d", gearbox->currentGear - 1);
                t->text = line;
            }
        }
        else if (varTrans != nullptr)
        {
            std::snprintf(line, sizeof line, "Ratio: %.2f", static_cast<double>(varTrans->currentRatio));
            t->text = line;
        }
    }
    if (engine != nullptr)
    {
        // The meter shows target pitch over the pitch range: 0.6 with limits 0.4 and 1.6 gives 0.6
        // / 1.2 = 0.5.
        if (host::Slider* s = rpmMeter.Get())
            s->SetValue(family::SafeDivide(
                engine->targetPitch, engine->maxPitch - engine->minPitch, engine->targetPitch,
                m_warnedPitchRange,
                "HUD: the engine's pitch range is 0; the rpm meter shows the target pitch"));
        // Also keeps the boost division below from dividing by zero; an engine without boost
        // leaves the meter and the field of view alone.
        if (engine->maxBoost > 0.0f)
        {
            if (host::Slider* s = boostMeter.Get())
                s->SetValue(engine->boost / engine->maxBoost);
            // Each frame closes a dt-sized share of the gap, so the view eases instead of jumping:
            // from 60 towards 90 with dt = 0.02 it moves to 60.6.
            if (c != nullptr)
                if (host::Camera* camera = c->GetGameObject().GetComponent<host::Camera>())
                    camera->fieldOfView =
                        family::Lerp(camera->fieldOfView, engine->boosting ? 90.0f : 60.0f, dt);
        }
    }
    if (stuntMode && stunter != nullptr)
    {
        host::Text* t = stuntText.Get();
        if (!stunter->stuntString.empty())
        {
            // Restarted on every frame that has a stunt text, so the countdown begins only once
            // the text is empty.
            stuntEndTime = kStuntLinger;
            if (t != nullptr)
                t->text = stunter->stuntString;
        }
        else
        {
            // Max stops the timer at exactly 0, which is why the equality test below is reliable.
            // The initial -1 also becomes 0 on the first frame without a stunt.
            stuntEndTime = host::Mathf::Max(0.0f, stuntEndTime - dt);
            if (stuntEndTime == 0.0f && t != nullptr)
                t->text.clear();
        }
        if (host::Text* s = scoreText.Get())
        {
            std::string score = "Score: ";
            StuntDetect::AppendN0(score, stunter->score);
            s->text = score;
        }
    }
}
