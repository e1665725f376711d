// VehicleLamps: lamp objects, the light controller and the drive presets of a built vehicle.
#include "vehicle2/VehicleLamps.h"

#include "vehicle2/DamageShell.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/LightController.h"
#include "vehicle2/PropertyToggleSetter.h"
#include "vehicle2/ShatterPart.h"
#include "vehicle2/SteeringControl.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/SuspensionProperties.h"
#include "vehicle2/Transmission.h"
#include "vehicle2/VehicleDamage.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleLight.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"

#include <algorithm>

using host::Vector3;

namespace
{
// Makes a fresh material on each call, so changing the glass of one lamp can't recolour another
// that was built with the same colour.
std::shared_ptr<host::Material> Glass(const char* name, host::Color colour)
{
    auto m = host::Material::Create(name);
    m->SetMainColor(colour);
    return m;
}

// Builds one complete lamp as a child of `parent`: mesh, renderer, VehicleLight and ShatterPart on
// one object, plus a point light on a child object when `lightRange` is above 0. `damage` may be
// null; the lamp is then left off the dent list. The returned reference is to a component on the
// new object, so callers store its address and don't own it.
VehicleLight& Lamp(host::World& world, host::GameObject& parent, const char* name, Vector3 at, host::Color lit, host::Color dark,
                   float lightRange, VehicleDamage* damage)
{
    host::GameObject& o = world.CreateObject(name, &parent);
    o.SetLayer(GlobalControl::kVehicleLayer);
    o.GetTransform().SetLocalPosition(at);
    host::MeshFilter& filter = o.AddComponent<host::MeshFilter>();
    filter.mesh = SubdividedBox({0.3f, 0.15f, 0.06f}, 0.1f);
    host::MeshRenderer& rend = o.AddComponent<host::MeshRenderer>();
    VehicleLight& lamp = o.AddComponent<VehicleLight>();
    // With offMaterial set here, VehicleLight::Awake keeps it; it falls back to the renderer's
    // first material only when offMaterial is empty.
    lamp.offMaterial = Glass("lamp off", dark);
    lamp.onMaterial = Glass("lamp on", lit);
    rend.SetSharedMaterial(lamp.offMaterial);
    rend.castShadows = false;
    ShatterPart& glass = o.AddComponent<ShatterPart>();
    glass.breakForce = 2.0f;
    glass.brokenMaterial = Glass("lamp broken", {0.1f, 0.1f, 0.1f, 1.0f});
    // A range of 0 leaves targetLight null, and VehicleLight::Update then switches only the glass.
    if (lightRange > 0.0f)
    {
        host::Light& light = world.CreateObject("Light", &o).AddComponent<host::Light>();
        light.type = host::LightType::Point;
        light.color = lit;
        light.range = lightRange;
        light.intensity = 2.0f;
        light.shadows = false;
        // The source starts dark to match `on`, which starts false; from then on
        // VehicleLight::Update enables and disables it.
        light.SetEnabled(false);
        lamp.targetLight = &light;
    }
    if (damage != nullptr)
        damage->deformMeshes.push_back(host::Handle<host::MeshFilter>(&filter));
    return lamp;
}
} // namespace

// Places two headlights, two tail lamps and one reverse lamp, then hands them to a LightController
// added to the root. A file without body parts gets neither lamps nor controller.
void FitLamps(host::World& world, host::GameObject& root, const VehicleFile& file)
{
    if (file.parts.empty())
        return;
    // The lamps sit at the front and back faces of the first (main) body part.
    const VehicleBodyPart& body = file.parts.front();
    // For a body of size (1.8, 0.6, 4.0) centred at (0, 0.5, 0), x = 0.9 - 0.25 = 0.65 and y = 0.5
    // + 0.12 = 0.62, so the pairs sit a little inside the sides and above mid-height.
    const float x = body.size.x * 0.5f - 0.25f, y = body.center.y + body.size.y * 0.2f;
    // The extra 0.02 m puts the lamp centres just outside the body faces: with the same body,
    // front = 2.02 and back = -2.02.
    const float front = body.center.z + body.size.z * 0.5f + 0.02f, back = body.center.z - body.size.z * 0.5f - 0.02f;
    host::GameObject& lights = world.CreateObject("Lights", &root);
    lights.SetLayer(GlobalControl::kVehicleLayer);
    VehicleDamage* damage = root.GetComponent<VehicleDamage>();
    LightController& c = root.AddComponent<LightController>();
    const host::Color white{1.0f, 0.97f, 0.85f, 1.0f}, glassDark{0.55f, 0.55f, 0.5f, 1.0f};
    const host::Color red{1.0f, 0.08f, 0.05f, 1.0f}, redDark{0.35f, 0.03f, 0.03f, 1.0f};
    c.headlights = {&Lamp(world, lights, "Head L", {-x, y, front}, white, glassDark, 25.0f, damage),
                    &Lamp(world, lights, "Head R", {x, y, front}, white, glassDark, 25.0f, damage)};
    c.brakeLights = {&Lamp(world, lights, "Tail L", {-x, y, back}, red, redDark, 4.0f, damage),
                     &Lamp(world, lights, "Tail R", {x, y, back}, red, redDark, 4.0f, damage)};
    c.ReverseLights = {&Lamp(world, lights, "Reverse", {0.0f, y, back}, white, glassDark, 0.0f, damage)};
    // The controller's transmission handle stays unset when there is no "transmission" child or it
    // carries no Transmission.
    if (host::GameObject* box = root.FindChild("transmission"))
        if (Transmission* t = box->GetComponent<Transmission>())
            c.transmission = host::Handle<Transmission>(t);
}

// Adds the toggles first, then the presets that refer to them, then widens the steering list. The
// root must already carry a VehicleParent. It reads the `wheels` handles, not the pointers that
// Awake resolves, so it works before activation.
void FitDrivePresets(host::GameObject& root)
{
    VehicleParent& vp = *root.GetComponent<VehicleParent>();
    if (vp.wheels.empty())
        return;
    PropertyToggleSetter& setter = root.AddComponent<PropertyToggleSetter>();
    setter.changeButton = "Preset";
    if (SteeringControl* s = root.GetComponent<SteeringControl>())
        setter.steerer = host::Handle<SteeringControl>(s);
    if (host::GameObject* box = root.FindChild("transmission"))
        if (Transmission* t = box->GetComponent<Transmission>())
            setter.transmission = host::Handle<Transmission>(t);
    using P = SuspensionToggledProperty::Properties;
    // A dead wheel handle, or a wheel whose parent carries no Suspension, gets no toggle, so the
    // setter's list can be shorter than the wheel list.
    for (const host::Handle<Wheel>& h : vp.wheels)
    {
        Wheel* w = h.Get();
        Suspension* s = w != nullptr ? w->GetGameObject().Parent()->GetComponent<Suspension>() : nullptr;
        if (s == nullptr)
            continue;
        SuspensionPropertyToggle& toggle = s->GetGameObject().AddComponent<SuspensionPropertyToggle>();
        toggle.sus = host::Handle<Suspension>(s);
        // Steering and drive start from what the suspension has now, while inversion and skid
        // braking start off.
        toggle.properties = {{P::steerEnable, s->steerEnabled}, {P::steerInvert, false}, {P::driveEnable, s->driveEnabled},
                             {P::skidSteerBrake, false}};
        setter.suspensionProperties.push_back(host::Handle<SuspensionPropertyToggle>(&toggle));
    }
    // The count is that of the toggles made, not of the wheels, so this has to follow the loop:
    // four wheels with one lacking a Suspension give 3.
    AddDrivePresets(setter, static_cast<int>(setter.suspensionProperties.size()));
    // The crab preset steers every wheel: each mount needs a steering range and a place in the list.
    if (SteeringControl* steering = setter.steerer.Get())
        for (const host::Handle<SuspensionPropertyToggle>& t : setter.suspensionProperties)
        {
            Suspension* s = t.Get()->sus.Get();
            // Compares the resolved pointers, so a mount that already steers isn't entered a
            // second time.
            const bool listed = std::any_of(steering->steeredWheels.begin(), steering->steeredWheels.end(),
                                            [&](const host::Handle<Suspension>& h) { return h.Get() == s; });
            if (!listed)
            {
                steering->steeredWheels.push_back(host::Handle<Suspension>(s));
                // Only a newly listed mount with no range at all gets 20 either way; one set to
                // -35..35 keeps its own limits.
                if (s->steerRangeMin == 0.0f && s->steerRangeMax == 0.0f)
                {
                    s->steerRangeMin = -20.0f;
                    s->steerRangeMax = 20.0f;
                }
            }
        }
}
