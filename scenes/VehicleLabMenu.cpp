// VehicleLabMenu: the lab's demo menu actions.
#include "scenes/VehicleLabMenu.h"

#include "scenes/VehicleLabLook.h"
#include "scenes/VehicleLabScene.h"

#include "vehicle2/ChaseVehicle.h"
#include "vehicle2/FlipControl.h"
#include "vehicle2/FollowAI.h"
#include "vehicle2/LightController.h"
#include "vehicle2/PropertyToggleSetter.h"
#include "vehicle2/VehicleAssist.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleDamage.h"
#include "vehicle2/Wheel.h"
#include "vehicle2/VehicleDebug.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleMenu.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/VehicleWaypoint.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Light.h"
#include "host/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scenes
{

namespace
{
// Every vehicle this menu removes goes through here: the driven one, its trailer, chasers and
// crowd. Lane markers are destroyed directly, since nothing can stand on them.
void DestroyVehicle(host::World& world, host::GameObject& root)
{
    // Out of the physics at once: a vehicle spawned in its place this frame must not stand on it.
    root.SetActive(false);
    world.Destroy(&root);
}
} // namespace

// An index outside the range falls back to the first name, so 7 or -1 both give "car". The range
// test uses kVehicleKinds and not the array size, so the list and that constant must grow
// together.
const char* LabVehicleFile(int kind)
{
    static const char* kFiles[] = {"car", "truck", "buggy", "hovercraft"};
    return kFiles[kind >= 0 && kind < VehicleLabMenu::kVehicleKinds ? kind : 0];
}

// Loads first, then removes the driven vehicle, builds and dresses the new one, and points the
// HUD, the lights and the chasers at it. The order matters: the old vehicle's pose must be read
// before it is destroyed, and the new one must exist before anything can follow it.
void VehicleLabMenu::SpawnPlayer(int vehicleKind)
{
    std::optional<VehicleFile> file = LoadLabVehicle(vehicleKind);
    // Leaving here, before anything is touched, keeps the current vehicle and kind when the file
    // is refused.
    if (!file)
        return;
    std::optional<VehicleFile> trailer;
    if (!file->trailer.empty())
    {
        std::string error;
        // The trailer is named without folder or extension and is looked up beside the vehicle's
        // own file. If it fails to load, the optional stays empty and the vehicle is built without
        // one.
        trailer = LoadVehicleFile(std::filesystem::path(file->file).parent_path() / (file->trailer + ".json"), error);
    }
    // The new vehicle replaces the driven one (and its trailer) where it stood.
    host::Vector3 at = start;
    host::Quaternion facing = host::Quaternion::Identity(); // toward the crates and the barrier
    if (host::GameObject* old = player.Get())
    {
        // The half unit of lift keeps the new vehicle from starting inside the ground when its
        // shape differs from the old one's.
        at = old->GetTransform().Position() + host::Vector3(0.0f, 0.5f, 0.0f);
        // Only the heading carries over, so a vehicle replaced while on its side or roof starts
        // upright.
        facing = host::Quaternion::Euler(0.0f, old->GetTransform().EulerAngles().y, 0.0f);
        if (VehicleParent* vp = old->GetComponent<VehicleParent>(); vp != nullptr && vp->newTow.Get() != nullptr)
            DestroyVehicle(GetWorld(), *vp->newTow.Get());
        DestroyVehicle(GetWorld(), *old);
    }
    // Set only once the load has succeeded, because SpawnNext counts on from it and the status
    // line names the vehicle by it.
    kind = vehicleKind;
    VehicleControls controls;
    const BoostSoundSet boost = LabBoostSounds(GetWorld());
    // The controls hold just a pointer to this local set, so it has to stay alive until
    // BuildVehicle returns.
    controls.boostSounds = &boost;
    host::GameObject& made = BuildVehicle(GetWorld(), *file, trailer ? &*trailer : nullptr, at, facing, controls);
    DressLabVehicle(made, *file, {0.8f, 0.15f, 0.1f, 1.0f});
    // The trailer is drawn on its template, so every copy hitched behind the vehicle has its look.
    if (host::GameObject* t = trailer ? made.GetComponent<VehicleParent>()->towVehicle.Get() : nullptr)
        DressLabVehicle(*t, *trailer, {0.2f, 0.35f, 0.7f, 1.0f});
    player = made.GetHandle();
    // The menu owns the light state, so a vehicle spawned at night comes with its lights already
    // on.
    if (LightController* l = made.GetComponent<LightController>())
        l->headlightsOn = l->highBeams = lightsOn;
    // The demo menu drives with the aids on and air control that lands the vehicle on its wheels.
    if (VehicleAssist* a = made.GetComponent<VehicleAssist>())
    {
        // These values overwrite what the builder set, and for the driven vehicle alone: chasers
        // and crowd are not built through this method.
        a->SetEnabled(true);
        a->autoRollOver = true;
        a->rollSpeedThreshold = 2.0f;
        a->rollCheckDistance = 3.0f;
        a->rollOverForce = 20.0f;
    }
    // The lab is a crash-test ground: a hard hit near a wheel bends its mount and can tear it off.
    if (VehicleDamage* d = made.GetComponent<VehicleDamage>(); d != nullptr)
        for (const host::Handle<Wheel>& h : made.GetComponent<VehicleParent>()->wheels)
            if (Wheel* w = h.Get())
            {
                // With the detach force at 0.08 the suspension's jam force becomes 0.048. Keeping
                // it the lower of the two lets a mount bend in a hit that leaves the wheel on.
                w->detachForce = kLabWheelDetachForce;
                if (Suspension* s = w->suspensionParent)
                    s->jamForce = kLabWheelDetachForce * 0.6f;
            }
    if (FlipControl* flip = made.GetComponent<FlipControl>())
    {
        // A correction given by the vehicle itself is kept; only an all-zero one is replaced by
        // the lab's default.
        flip->stopFlip = true;
        if (flip->rotationCorrection == host::Vector3::Zero())
            flip->rotationCorrection = {8.0f, 2.0f, 8.0f};
    }
    if (VehicleMenu* m = hud.Get())
        m->Follow(made);
    // Chasers follow the new vehicle.
    for (const host::Handle<host::GameObject>& c : m_chasers)
        if (host::GameObject* o = c.Get())
            o->GetComponent<FollowAI>()->target = made.GetHandle();
}

// Turns the driven vehicle upright through its VehicleDebug component, while ResetVehicle starts
// the position reset of the same component. Both do nothing when there is no vehicle.
void VehicleLabMenu::FlipBack()
{
    if (host::GameObject* p = player.Get())
        if (VehicleDebug* d = p->GetComponent<VehicleDebug>())
            d->StartResetRotation();
}

void VehicleLabMenu::ResetVehicle()
{
    if (host::GameObject* p = player.Get())
        if (VehicleDebug* d = p->GetComponent<VehicleDebug>())
            d->StartResetPosition();
}

// Stops the whole world through its time scale. Resuming sets full speed and does not recall an
// earlier scale.
void VehicleLabMenu::TogglePause()
{
    paused = !paused;
    GetWorld().SetTimeScale(paused ? 0.0f : 1.0f);
}

// Asks for the next index without wrapping it here. Update reads currentPreset back from the
// setter, so the label shows what the setter settled on and not what was asked for.
void VehicleLabMenu::NextPreset()
{
    if (host::GameObject* p = player.Get())
        if (PropertyToggleSetter* s = p->GetComponent<PropertyToggleSetter>())
            s->ChangePreset(s->currentPreset + 1);
}

// The flag flips even with no vehicle present, and SpawnPlayer applies it to the next one.
void VehicleLabMenu::ToggleLights()
{
    lightsOn = !lightsOn;
    if (host::GameObject* p = player.Get())
        if (LightController* l = p->GetComponent<LightController>())
            l->headlightsOn = l->highBeams = lightsOn;
}

void VehicleLabMenu::ToggleNight()
{
    night = !night;
    if (host::Light* s = sun.Get())
        s->intensity = night ? 0.08f : 1.1f;
    // The sky and the ambient light go dark too: a day-blue sky over an unlit course reads as wrong.
    host::RenderSettings& look = host::RenderSettings::Active();
    if (night)
    {
        // The copy must be taken before the colours below are overwritten. It is the whole
        // settings object, so daybreak also undoes other render settings changed during the night.
        m_day = look;
        look.skyColor = {0.02f, 0.03f, 0.07f, 1.0f};
        look.ambientLight = {0.05f, 0.06f, 0.09f, 1.0f};
    }
    else
        look = m_day;
    // Headlights follow the night but are not flipped blindly: lights switched on by day stay on
    // at nightfall, and go off when day returns.
    if (night != lightsOn)
        ToggleLights();
}

void VehicleLabMenu::OnDestroy()
{
    // The active settings outlive this component. The guard is needed because m_day holds a usable
    // copy only after a nightfall.
    if (night)
        host::RenderSettings::Active() = m_day;
}

// Counts living chasers, because a handle can stay in the queue after its vehicle is gone.
// SpawnChaser drops such handles when they reach the front.
int VehicleLabMenu::ChaserCount() const
{
    int n = 0;
    for (const host::Handle<host::GameObject>& c : m_chasers)
        n += c.Get() != nullptr ? 1 : 0;
    return n;
}

void VehicleLabMenu::SpawnChaser()
{
    host::GameObject* p = player.Get();
    // The truck is swapped for the car.
    std::optional<VehicleFile> file = LoadLabVehicle(kind == 1 ? 0 : kind); // no trailer behind a chaser
    if (p == nullptr || !file)
        return;
    // Clears dead handles from the front and makes room for one more. With four in the queue the
    // oldest goes, leaving three before the new one is added.
    while (!m_chasers.empty() && (m_chasers.front().Get() == nullptr || static_cast<int>(m_chasers.size()) >= kMaxChasers))
    {
        if (host::GameObject* oldest = m_chasers.front().Get())
            DestroyVehicle(GetWorld(), *oldest);
        m_chasers.pop_front();
    }
    const host::Transform& t = p->GetTransform();
    // Places the chaser 25 behind the player, with a side offset taken from the queue length: 0,
    // 1, 2 and 3 give -7.5, -2.5, 2.5 and 7.5. Chasers called up in quick succession therefore do
    // not start inside each other.
    const host::Vector3 at = t.Position() - t.Forward() * 25.0f + t.Right() * (static_cast<float>(m_chasers.size()) * 5.0f - 7.5f) +
                             host::Vector3(0.0f, 1.0f, 0.0f);
    FollowAI& ai = BuildChaseVehicle(GetWorld(), *file, at, host::Quaternion::Euler(0.0f, t.EulerAngles().y, 0.0f), p);
    DressLabVehicle(ai.GetGameObject(), *file, {0.15f, 0.3f, 0.8f, 1.0f});
    m_chasers.push_back(ai.GetGameObject().GetHandle());
}

// Replaces the whole crowd and its markers, so a count of 0 simply clears them.
void VehicleLabMenu::SpawnCrowd(int count)
{
    for (const host::Handle<host::GameObject>& c : m_crowd)
        if (host::GameObject* o = c.Get())
            DestroyVehicle(GetWorld(), *o);
    m_crowd.clear();
    for (const host::Handle<host::GameObject>& m : m_laneMarkers)
        if (host::GameObject* o = m.Get())
            GetWorld().Destroy(o);
    m_laneMarkers.clear();
    std::optional<VehicleFile> file = LoadLabVehicle(0);
    // The old crowd is already gone at this point, so a refused file leaves the lab without one.
    if (!file || count <= 0)
        return;
    using L = VehicleLabLayout;
    // Concentric lanes, each its own ring of markers, about fifty vehicles to a lane.
    const int lanes = std::max(1, (count + 49) / 50);
    // Both divisions round up so that each vehicle finds a slot: 120 vehicles give 3 lanes of 40,
    // and 51 give 2 lanes of 26.
    const int slots = (count + lanes - 1) / lanes;
    std::vector<VehicleWaypoint*> rings;
    for (int lane = 0; lane < lanes; ++lane)
    {
        // Each lane is 7% of the base size wider than the one inside it. Lane 2 has a factor of
        // 1.14, so its half-width in x is 102.6 instead of 90. The vehicles below use the same
        // formula and must stay in step with it.
        const float r = 1.0f + static_cast<float>(lane) * 0.07f;
        std::vector<VehicleWaypoint*> ring;
        for (int k = 0; k < L::kRingPoints; ++k)
        {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(L::kRingPoints);
            host::GameObject& o = GetWorld().CreateObject("Lane marker");
            o.GetTransform().SetPosition({std::cos(a) * L::kRingRadiusX * r, 0.5f, std::sin(a) * L::kRingRadiusZ * r});
            VehicleWaypoint& w = o.AddComponent<VehicleWaypoint>();
            w.radius = 14.0f * r;
            ring.push_back(&w);
            m_laneMarkers.push_back(o.GetHandle());
        }
        // Linking waits until the lane is complete, since a marker needs its successor to exist.
        // The modulo joins marker 11 back to marker 0.
        for (std::size_t k = 0; k < ring.size(); ++k)
            ring[k]->nextPoint = host::Handle<VehicleWaypoint>(ring[(k + 1) % ring.size()]);
        // Lanes lie one after another in a flat list, so marker k of a lane is at lane *
        // kRingPoints + k.
        rings.insert(rings.end(), ring.begin(), ring.end());
    }
    for (int i = 0; i < count; ++i)
    {
        // Vehicles are dealt to the lanes in turn: with 3 lanes, number 7 goes to lane 1, slot 2.
        const int lane = i % lanes, slot = i / lanes;
        const float r = 1.0f + static_cast<float>(lane) * 0.07f;
        // Odd lanes are shifted by half a slot, which staggers neighbours instead of lining them
        // up side by side.
        const float a = 6.2831853f * (static_cast<float>(slot) + 0.5f * static_cast<float>(lane % 2)) / static_cast<float>(slots);
        const host::Vector3 at(std::cos(a) * L::kRingRadiusX * r, 1.0f, std::sin(a) * L::kRingRadiusZ * r);
        // Picks the first marker ahead, never the one underfoot. With 50 vehicles in one lane,
        // slot 10 lies at 2.4 markers and heads for 3; slot 49 lies at 11.76 and wraps to 0.
        const int next = (static_cast<int>(a / 6.2831853f * L::kRingPoints) + 1) % L::kRingPoints;
        host::GameObject* marker = &rings[static_cast<std::size_t>(lane * L::kRingPoints + next)]->GetGameObject();
        const host::Vector3 to = marker->GetTransform().Position() - at;
        ChaseOptions options;
        options.crowd = true;
        FollowAI& ai = BuildChaseVehicle(GetWorld(), *file, at, host::Quaternion::LookRotation(to.Normalized()), marker, options);
        ai.speed = ai.initialSpeed = 0.6f;
        // Red depends on the lane and repeats after four lanes: 0.2, 0.35, 0.5, 0.65. As the
        // paint's material name is built from red, the whole crowd gets by with four paint names.
        DressLabVehicle(ai.GetGameObject(), *file, {0.2f + 0.15f * static_cast<float>(lane % 4), 0.6f, 0.3f, 1.0f}, false);
        m_crowd.push_back(ai.GetGameObject().GetHandle());
    }
}

void VehicleLabMenu::Update()
{
    host::GameObject* p = player.Get();
    const PropertyToggleSetter* setter = p != nullptr ? p->GetComponent<PropertyToggleSetter>() : nullptr;
    // -1 stands for a vehicle without presets, or no vehicle. That is why this entry of m_shown
    // starts at -2: the first Update must see a difference.
    const int preset = setter != nullptr ? setter->currentPreset : -1;
    // A wheel torn off in a crash shows in the status line until the reset puts it back.
    int lost = 0;
    if (const VehicleParent* vp = p != nullptr ? p->GetComponent<VehicleParent>() : nullptr)
        for (const host::Handle<Wheel>& h : vp->wheels)
            lost += h.Get() != nullptr && !h.Get()->connected ? 1 : 0;
    // The labels are rewritten only when what they show changed (no text built per frame).
    const int shown[6] = {kind, ChaserCount(), CrowdCount(), paused ? 1 : 0, preset, lost};
    if (std::equal(std::begin(shown), std::end(shown), std::begin(m_shown)))
        return;
    std::copy(std::begin(shown), std::end(shown), std::begin(m_shown));
    if (host::Text* t = presetText.Get())
    {
        static const char* kNames[] = {"Normal", "Skid", "Crab"};
        // An index past the three names is shown as "Normal", which keeps the lookup inside the
        // array.
        t->text = preset >= 0 ? std::string("Preset: ") + kNames[preset < 3 ? preset : 0] : "Preset: -";
    }
    if (host::Text* t = statusText.Get())
        t->text = std::string(LabVehicleFile(kind)) + "  chasers " + std::to_string(shown[1]) + "/" +
                  std::to_string(kMaxChasers) + "  crowd " + std::to_string(shown[2]) +
                  (lost > 0 ? "  wheels lost " + std::to_string(lost) : "") + (paused ? "  PAUSED" : "");
}

} // namespace scenes
