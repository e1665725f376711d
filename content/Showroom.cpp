/*
 * Fills a world with a display scene: render settings first, then camera, sun, ground, background
 * props, the turntable with the car, exhaust smoke and the HUD. GroundPlane, Textured and Place
 * supply the steps the scenery has in common: a mesh, a material, and an object that joins the two
 * at a position. Parenting carries motion, since the turntable's turn moves the car and the car
 * moves its exhaust. The returned struct holds plain pointers into the world, so it owns nothing
 * and must not outlive those objects.
 */
#include "content/Showroom.h"

#include "content/CarModel.h"
#include "content/MeshBuilder.h"
#include "content/PaintTextures.h"
#include "content/PropMeshes.h"
#include "content/Turntable.h"
#include "host/audio/AudioListener.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"
#include "host/render/RenderSettings.h"
#include "host/render/Texture.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/OnScreenControls.h"

namespace content
{

using host::Color;
using host::Vector3;

namespace
{

std::shared_ptr<host::Mesh> GroundPlane(float size, float tiles)
{
    MeshBuilder b;
    const float h = size * 0.5f;
    b.Quad({-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}, Color::White(), {tiles, tiles});
    return b.Build("Ground");
}

// Position and yaw are local, so with a parent they are measured from it. Several objects may
// share one mesh or material.
host::GameObject& Place(host::World& world, const char* name, const std::shared_ptr<host::Mesh>& mesh,
                        const std::shared_ptr<host::Material>& material, Vector3 position,
                        float yawDegrees = 0.0f, host::GameObject* parent = nullptr)
{
    host::GameObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(host::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    object.AddComponent<host::MeshFilter>().mesh = mesh;
    object.AddComponent<host::MeshRenderer>().SetSharedMaterial(material);
    return object;
}

std::shared_ptr<host::Material> Textured(const char* name, std::shared_ptr<host::Texture> texture,
                                         Color color, float gloss)
{
    auto material = host::Material::Create(name);
    material->SetMainTexture(std::move(texture));
    material->SetMainColor(color);
    material->SetFloat("gloss", gloss);
    return material;
}

} // namespace

Showroom BuildShowroom(host::World& world, const ShowroomOptions& options)
{
    Showroom room;
    host::RenderSettings& settings = host::RenderSettings::Active();
    // Active gives a reference, so this assignment resets the live settings to their defaults;
    // values left by an earlier scene would otherwise survive. It must come before the overrides
    // below.
    settings = host::RenderSettings{};
    settings.skyColor = {0.55f, 0.68f, 0.85f, 1.0f};
    settings.ambientLight = {0.36f, 0.38f, 0.42f, 1.0f};
    settings.fog = true;
    settings.fogMode = host::FogMode::ExponentialSquared;
    settings.fogColor = {0.62f, 0.71f, 0.84f, 1.0f};
    // With the usual squared falloff exp(-(density x distance)^2), about 44% of a colour is left
    // at 50 m and 4% at 100 m, so the ground's edge 200 m out is lost in the haze.
    settings.fogDensity = 0.018f;

    host::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({4.6f, 2.3f, -6.4f});
    // LookAt works from the current position, so the camera has to be placed first.
    camera.GetTransform().LookAt({0.0f, 0.7f, 0.0f});
    host::Camera& cam = camera.AddComponent<host::Camera>();
    cam.fieldOfView = 50.0f;
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 400.0f;
    camera.AddComponent<host::AudioListener>();
    room.camera = &camera;

    host::GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(host::Quaternion::Euler(48.0f, 35.0f, 0.0f));
    host::Light& light = sun.AddComponent<host::Light>();
    light.color = {1.0f, 0.95f, 0.86f, 1.0f};
    light.intensity = 1.05f;

    host::GameObject& ground =
        Place(world, "Ground", GroundPlane(400.0f, 60.0f),
              Textured("Ground", AsphaltTexture(), Color::White(), 0.05f), Vector3::Zero());
    // The ground only receives shadows: as a caster it would fill the whole shadow map for nothing.
    ground.GetComponent<host::MeshRenderer>()->castShadows = false;

    // Props behind the car: what the levels are built from.
    auto concrete =
        Textured("Concrete", CheckerTexture({0.78f, 0.78f, 0.76f, 1.0f}, {0.7f, 0.7f, 0.69f, 1.0f}, 4),
                 Color::White(), 0.1f);
    auto hazard = Textured("Hazard", HazardStripeTexture(), Color::White(), 0.2f);
    Place(world, "Ramp", RampProp({4.0f, 1.6f, 7.0f}), hazard, {-7.0f, 0.0f, 9.0f}, 20.0f);
    // The props from here to the platform share one material; their differing colours come from
    // the vertices.
    Place(world, "Wedge", WedgeProp({3.0f, 1.2f, 5.0f}), concrete, {6.5f, 0.0f, 10.0f}, -15.0f);
    Place(world, "Block", BoxProp({2.0f, 2.0f, 2.0f}, {0.9f, 0.35f, 0.15f, 1.0f}), concrete,
          {9.5f, 0.0f, 3.0f}, 30.0f);
    Place(world, "Pillar", CylinderProp({1.2f, 4.0f, 1.2f}, 24, {0.85f, 0.85f, 0.9f, 1.0f}), concrete,
          {-9.0f, 0.0f, 2.5f});
    // 300 degrees in 40 steps is 7.5 degrees a step. The open end stands 3 m up: 6 - 6 cos 300 =
    // 3.
    Place(world, "Loop", LoopSegmentProp(6.0f, 4.0f, 0.0f, 300.0f, 40, 0.3f, {0.3f, 0.55f, 0.9f, 1.0f}),
          concrete, {-16.0f, 0.0f, 22.0f}, 60.0f);
    Place(world, "Platform", PlatformProp({6.0f, 0.6f, 4.0f}, {0.6f, 0.62f, 0.66f, 1.0f}), concrete,
          {-2.0f, 0.0f, 14.0f}, 5.0f);

    // The turntable with the car on it.
    auto table =
        Textured("Turntable", CheckerTexture({0.2f, 0.2f, 0.22f, 1.0f}, {0.3f, 0.3f, 0.33f, 1.0f}, 12),
                 Color::White(), 0.4f);
    host::GameObject& turntable =
        Place(world, "Turntable", CylinderProp({6.0f, 0.12f, 6.0f}, 48), table, Vector3::Zero());
    turntable.AddComponent<Turntable>().degreesPerSecond = options.turntableDegreesPerSecond;
    room.turntable = &turntable;

    // One style serves the meshes, the spawn and the exhaust position below, so a change of length
    // moves the smoke with the car's tail.
    const CarStyle style;
    CarMaterials materials;
    // Uses the first garage paint, so the list must not be empty. The main colour is white so that
    // it does not tint the texture.
    materials.paint = Textured("Car Paint", PaintTexture(GaragePaints()[0]), Color::White(), 0.75f);
    materials.glass = Textured("Car Glass", nullptr, Color::White(), 0.9f);
    materials.tire = Textured("Car Tire", nullptr, Color::White(), 0.15f);
    materials.caliper = Textured("Car Caliper", nullptr, {0.9f, 0.15f, 0.1f, 1.0f}, 0.5f);
    host::GameObject& car = SpawnCarModel(world, BuildCarMeshes(style), materials, style, "Showroom Car");
    car.SetParent(&turntable, false);
    // 0.12 is the height of the turntable disc, so the two numbers must change together. Set after
    // parenting because it is relative to the table.
    car.GetTransform().SetLocalPosition({0.0f, 0.12f, 0.0f});
    room.car = &car;

    if (options.exhaustSmoke)
    {
        host::GameObject& exhaust = world.CreateObject("Exhaust", &car);
        exhaust.GetTransform().SetLocalPosition({0.45f, 0.35f, -style.length * 0.5f - 0.05f});
        exhaust.GetTransform().SetLocalRotation(host::Quaternion::Euler(-20.0f, 180.0f, 0.0f));
        host::ParticleEffect& smoke = exhaust.AddComponent<host::ParticleEffect>();
        // 14 a second for 2.2 s keeps about 31 puffs alive, well under the limit of 64.
        smoke.emissionRate = 14.0f;
        smoke.startLifetime = 2.2f;
        smoke.startSpeed = 0.8f;
        smoke.startSize = 0.45f;
        smoke.startColor = {0.85f, 0.85f, 0.88f, 0.35f};
        smoke.gravityModifier = -0.03f;
        smoke.maxParticles = 64;
        auto puff = host::Material::Create("Exhaust Smoke", "Particles blended");
        exhaust.AddComponent<host::MeshRenderer>().SetSharedMaterial(puff);
    }

    host::GameObject& hud = world.CreateObject("HUD");
    hud.AddComponent<host::Canvas>().sortingOrder = 10;
    host::GameObject& labelObject = world.CreateObject("Title Label", &hud);
    host::UiRect& rect = labelObject.AddComponent<host::UiRect>();
    // Both anchors sit on the top edge and span its width, so sizeDelta adds nothing across and
    // gives 60 units of height; the pivot at the top hangs the label 18 units below the edge.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -18.0f};
    rect.sizeDelta = {0.0f, 60.0f};
    host::Text& label = labelObject.AddComponent<host::Text>();
    label.text = options.title;
    label.fontSize = 40;
    label.color = Color::White();
    label.alignment = host::TextAnchor::UpperCenter;
    room.label = &label;

    // Without the option, controls stays null, which callers have to check.
    if (options.onScreenControls)
        room.controls = &host::BuildOnScreenControls(world);
    return room;
}

bool AddShowroomScene(host::SceneCatalogue& catalogue, int buildIndex)
{
    // Registers the builder, not a built scene. It runs with default options and the returned
    // pointers are dropped, so users of the scene must find its objects through the world.
    return catalogue.Add(kShowroomScene, buildIndex, [](host::World& world) { (void)BuildShowroom(world); });
}

} // namespace content
