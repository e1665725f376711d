// VehicleEffects: boost flames and sounds, wheel dust and rim sparks, crash sparks.
#include "vehicle2/VehicleEffects.h"

#include "vehicle2/GlobalControl.h"
#include "vehicle2/Motor.h"
#include "vehicle2/SprayAim.h"
#include "vehicle2/TireMarkCreate.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"

#include <algorithm>

using host::Vector3;

namespace
{
// The name alone is the key: a later call with the same name but another shader or tint gets the
// material made first. The list is static and unlocked, so calls must stay on one thread, and it
// keeps its materials until the program ends.
std::shared_ptr<host::Material> ParticleMaterial(const char* name, const char* shader, host::Color tint)
{
    // One material per kind for every vehicle: made once, shared.
    static std::vector<std::pair<std::string, std::shared_ptr<host::Material>>> made;
    for (const auto& m : made)
        if (m.first == name)
            return m.second;
    auto material = host::Material::Create(name, shader);
    material->SetMainColor(tint);
    made.emplace_back(name, material);
    return made.back().second;
}

// Callers change the settings, playOnAwake among them, after this returns. That works because the
// tree is not yet active when the effects are fitted.
host::ParticleEffect& Effect(host::World& world, host::GameObject* parent, const std::string& name,
                             const std::shared_ptr<host::Material>& material)
{
    host::GameObject& o = world.CreateObject(name, parent);
    o.SetLayer(GlobalControl::kVehicleLayer);
    host::ParticleEffect& e = o.AddComponent<host::ParticleEffect>();
    o.AddComponent<host::MeshRenderer>().SetSharedMaterial(material);
    o.AddComponent<SprayAim>();
    return e;
}

// A stream at a rate the owner sets each frame (0 until it does).
host::ParticleEffect& Stream(host::World& world, host::GameObject& parent, const char* name,
                             const std::shared_ptr<host::Material>& material, float rate)
{
    host::ParticleEffect& e = Effect(world, &parent, name, material);
    e.emissionRate = rate;
    e.playOnAwake = true;
    e.looping = true;
    return e;
}
} // namespace

void FitBoostEffects(host::World& world, host::GameObject& root, const VehicleFile& file,
                     const BoostSoundSet* sounds)
{
    host::GameObject* engineObject = root.FindChild("engine");
    Motor* engine = engineObject != nullptr ? engineObject->GetComponent<Motor>() : nullptr;
    if (engine == nullptr)
        return;
    // The back of the body, a little above its underside: where the exhaust would be.
    float back = 0.0f, low = 1e9f;
    // Finds the rearmost and lowest faces of the body boxes. A part centred at z = -1.5 and 1 long
    // puts back at -2, so the boost object sits at z = -2.1.
    for (const VehicleBodyPart& p : file.parts)
    {
        back = std::min(back, p.center.z - p.size.z * 0.5f);
        low = std::min(low, p.center.y - p.size.y * 0.5f);
    }
    host::GameObject& boost = world.CreateObject("boost", engineObject);
    boost.SetLayer(GlobalControl::kVehicleLayer);
    // With no parts low keeps its huge start value and 0 is used instead, giving a height of 0.25.
    // The half turn about y points the object's forward axis to the rear.
    boost.GetTransform().SetLocalPositionAndRotation({0.0f, (low < 1e8f ? low : 0.0f) + 0.25f, back - 0.1f},
                                                     host::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    host::ParticleEffect& flames =
        Effect(world, &boost, "flames",
               ParticleMaterial("Boost Flames", "Particles additive", {1.0f, 0.55f, 0.15f, 1.0f}));
    flames.playOnAwake = false;
    flames.emissionRate = 90.0f;
    flames.startLifetime = 0.25f;
    flames.startSpeed = 6.0f;
    flames.startSize = 0.45f;
    flames.startColor = {1.0f, 0.75f, 0.35f, 1.0f};
    // At 90 particles a second living 0.25 s about 23 exist at once, so the limit of 64 leaves
    // room.
    flames.maxParticles = 64;
    engine->boostParticles.push_back(host::Handle<host::ParticleEffect>(&flames));
    // The flames are already registered with the engine here, so a vehicle without a loop clip
    // still shows them but gets no boost sounds. The start and end clips are passed on without a
    // check.
    if (sounds == nullptr || !sounds->loop)
        return;
    host::AudioSource& loop = boost.AddComponent<host::AudioSource>();
    loop.clip = sounds->loop;
    loop.loop = true;
    loop.playOnAwake = false;
    loop.spatialBlend = 1.0f;
    loop.volume = 0.8f;
    engine->boostLoopSnd = host::Handle<host::AudioSource>(&loop);
    engine->boostStart = sounds->start;
    engine->boostEnd = sounds->end;
}

void FitWheelEffects(host::World& world, host::GameObject& root)
{
    VehicleParent* vp = root.GetComponent<VehicleParent>();
    if (vp == nullptr)
        return;
    const auto dustLook = ParticleMaterial("Wheel Dust", "Particles smoke", {0.5f, 0.46f, 0.4f, 1.0f});
    const auto sparkLook = ParticleMaterial("Rim Sparks", "Particles additive", {1.0f, 0.7f, 0.25f, 1.0f});
    for (const host::Handle<Wheel>& h : vp->wheels)
    {
        Wheel* w = h.Get();
        // Wheels without a TireMarkCreate are skipped, since that component is what receives both
        // effects at the end of the loop.
        TireMarkCreate* marks = w != nullptr ? w->GetGameObject().GetComponent<TireMarkCreate>() : nullptr;
        if (marks == nullptr)
            continue;
        host::GameObject& wheel = w->GetGameObject();
        // Thrown up and back from under the tire; one debris effect for the course's one surface row.
        host::ParticleEffect& dust = Stream(world, wheel, "dust", dustLook, 30.0f);
        // Aimed in the vehicle's frame: a mount's own axes differ from side to side.
        const host::Quaternion back = root.GetTransform().Rotation();
        dust.GetTransform().SetLocalPosition({0.0f, -w->tireRadius, 0.0f});
        // Set as a world rotation built on the root's: the yaw of 180 degrees aims the dust behind
        // the vehicle and the pitch of -35 tilts it upward. A local rotation would inherit the
        // mount's differing axes.
        dust.GetTransform().SetRotation(back * host::Quaternion::Euler(-35.0f, 180.0f, 0.0f));
        dust.startLifetime = 0.9f;
        dust.startSpeed = 1.5f;
        dust.startSize = 0.45f;
        dust.startColor = {0.62f, 0.58f, 0.5f, 0.3f}; // a faint brown haze, not a cloud
        // Slightly negative gravity lets the dust drift upward while drag slows it; the rim sparks
        // below use full gravity and fall.
        dust.gravityModifier = -0.02f;
        dust.drag = 2.0f;
        dust.maxParticles = 80;
        host::ParticleEffect& sparks = Stream(world, wheel, "rim sparks", sparkLook, 120.0f);
        // Placed at the rim's lower edge rather than the tire's, where a bare rim would touch the
        // ground.
        sparks.GetTransform().SetLocalPosition({0.0f, -w->rimRadius, 0.0f});
        sparks.GetTransform().SetRotation(back * host::Quaternion::Euler(-20.0f, 180.0f, 0.0f));
        sparks.startLifetime = 0.3f;
        sparks.startSpeed = 5.0f;
        sparks.startSize = 0.08f;
        sparks.gravityModifier = 1.0f;
        sparks.maxParticles = 80;
        // Assigning replaces the whole list, so the dust becomes its single entry.
        marks->debrisParticles = {&dust};
        marks->sparks = &sparks;
    }
}

void FitCrashSparks(host::World& world, host::GameObject& root)
{
    VehicleParent* vp = root.GetComponent<VehicleParent>();
    if (vp == nullptr)
        return;
    // Made under the vehicle; VehicleParent lets it go into the world at activation and takes it
    // down with the vehicle.
    host::ParticleEffect& sparks =
        Effect(world, &root, root.Name() + " crash sparks",
               ParticleMaterial("Crash Sparks", "Particles additive", {1.0f, 0.8f, 0.35f, 1.0f}));
    // Stays silent until a crash plays it, since it neither starts by itself nor loops.
    sparks.playOnAwake = false;
    sparks.looping = false;
    sparks.duration = 0.15f;
    // One burst emits about 400 * 0.15 = 60 particles. They live 0.45 s, longer than the burst
    // lasts, so the limit of 120 has room for a second burst overlapping the first.
    sparks.emissionRate = 400.0f;
    sparks.startLifetime = 0.45f;
    sparks.startSpeed = 7.0f;
    sparks.startSize = 0.1f;
    sparks.gravityModifier = 1.0f;
    sparks.maxParticles = 120;
    vp->sparks = host::Handle<host::ParticleEffect>(&sparks);
}
