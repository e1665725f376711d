// VehicleWorkshopScene: the cars, camera rig, switcher, telemetry and tools of the development scene.
#include "scenes/VehicleWorkshopScene.h"

#include "scenes/CarTemplates.h"
#include "scenes/MeshObjects.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/SceneMaterials.h"
#include "scenes/UiBuilders.h"
#include "scenes/WorkshopLookSwitch.h"

#include "game/AnalyticsStartup.h"
#include "game/SurfaceMaterials.h"
#include "game/cosmetics/InputControl.h"
#include "game/cosmetics/MouseOrbitImproved.h"
#include "game/cosmetics/SmoothMouseLook.h"

#include "host/audio/AudioListener.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/platform/AppServices.h"
#include "host/platform/Services.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayout.h"
#include "vehicle/BodyImpulse.h"
#include "vehicle/BodyPause.h"
#include "vehicle/SceneTools.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleManager.h"
#include "vehicle/VehicleStandardInput.h"
#include "vehicle/VehicleTelemetry.h"

namespace scenes
{

namespace
{
// These are positions in the list that CarTemplates returns, and their order here is both the
// order of the cars from left to right and their order in the manager's vehicle list.
constexpr int kWorkshopCars[] = {0, 3, 6};

// The overlay: a dark plate titled "Telemetry" at (8, 8) from the top-left, 545 x 180 reference
// pixels, and the text at (16, 28), 400 x 270, size 10, white.
void BuildTelemetryOverlay(host::World& world, Kestrel::VehicleTelemetry& telemetry)
{
    host::GameObject& canvas = MakeCanvas(world, "TelemetryCanvas", 10);
    host::GameObject& plate = world.CreateObject("TelemetryBox", &canvas);
    plate.SetLayer(canvas.Layer());
    // The anchor is the top-left corner with y pointing up, and the position is that of the
    // rectangle's centre, so half the size is added to the margin: 8 + 272.5 = 280.5 across and -8
    // - 90 = -98 down.
    host::PlaceRect(plate, {{0.0f, 1.0f}, {8.0f + 545.0f * 0.5f, -8.0f - 180.0f * 0.5f}, {545.0f, 180.0f}});
    plate.AddComponent<host::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    MakeText(plate, "TelemetryTitle", "Telemetry", {{0.5f, 1.0f}, {0.0f, -10.0f}, {545.0f, 20.0f}}, 12)
        .alignment = host::TextAnchor::UpperCenter;
    // The text hangs on the canvas rather than on the plate, so its offsets count from the canvas
    // corner too: 16 + 200 = 216 across and -28 - 135 = -163 down.
    host::Text& text =
        MakeText(canvas, "TelemetryText", "", {{0.0f, 1.0f}, {16.0f + 200.0f, -28.0f - 135.0f}, {400.0f, 270.0f}}, 10);
    text.raycastTarget = false;
    text.alignment = host::TextAnchor::UpperLeft;
    // Telemetry needs both handles because the label is not a child of the plate: switching off
    // the plate object alone would leave the text on the screen.
    telemetry.box = plate.GetHandle();
    telemetry.label = host::Handle<host::Text>(&text);
}
} // namespace

// The order matters: the camera object comes before the manager and the look switch, which hold
// handles to its components, and the cars come before the tools object is activated.
void BuildVehicleWorkshopScene(host::World& world)
{
    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    host::GameObject& light = world.CreateObject("Directional Light");
    light.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light.AddComponent<host::Light>().intensity = 1.1f;

    host::GameObject& ground = world.CreateObject("Ground");
    const host::Vector3 size{600.0f, 1.0f, 600.0f};
    const host::Vector3 center{0.0f, -0.5f, 0.0f};
    // The box is 1 thick and centred at y = -0.5, so its top face lies at y = 0. Collider and mesh
    // take the same centre and size; changing just one would make the cars float above or sink
    // into the visible ground.
    AddSolidBox(ground, center, size, game::SurfaceMaterial("asphalt"));
    AddBoxMesh(ground, center, size, SharedMaterial("Ground asphalt", {0.3f, 0.33f, 0.3f, 1.0f}));

    host::GameObject& rig = world.CreateObject("Main Camera");
    rig.SetTag("MainCamera");
    rig.GetTransform().SetPosition({0.0f, 4.0f, -10.0f});
    // The ground measures about 849 from corner to corner, so this distance keeps all of it in
    // view from anywhere above it at car height.
    rig.AddComponent<host::Camera>().farClipPlane = 1500.0f;
    rig.AddComponent<host::AudioListener>();
    auto& camera = rig.AddComponent<Kestrel::VehicleCameraController>();
    // O swaps the rig for an orbit round the car or a free look; the look reads the mouse on a
    // desktop and the look stick on a phone.
    const host::AppServices* app = host::Platform().app;
    // Without application services the flag stays false and the scene uses desktop input.
    rig.AddComponent<InputControl>().mobileMode = app != nullptr && app->IsAndroid();
    auto& orbit = rig.AddComponent<MouseOrbitImproved>();
    // Both alternative views start disabled, which matches the switch's initial view, the rig. Two
    // enabled at once would both drive the same transform.
    orbit.SetEnabled(false);
    auto& look = rig.AddComponent<SmoothMouseLook>();
    look.SetEnabled(false);
    auto& lookSwitch = rig.AddComponent<WorkshopLookSwitch>();
    lookSwitch.rig = host::Handle<Kestrel::VehicleCameraController>(&camera);
    lookSwitch.orbit = host::Handle<MouseOrbitImproved>(&orbit);
    lookSwitch.look = host::Handle<SmoothMouseLook>(&look);

    host::GameObject& tools = world.CreateObject("VehicleManager");
    tools.SetActive(false); // configured first, started once complete
    auto& input = tools.AddComponent<Kestrel::VehicleStandardInput>();
    input.resetVehicleKey = 8; // Backspace: R belongs to the scene reload here
    auto& telemetry = tools.AddComponent<Kestrel::VehicleTelemetry>();
    BuildTelemetryOverlay(world, telemetry);
    auto& manager = tools.AddComponent<Kestrel::VehicleManager>();
    manager.cameraController = host::Handle<Kestrel::VehicleCameraController>(&camera);
    tools.AddComponent<Kestrel::SceneTools>();

    const std::vector<host::Handle<host::GameObject>> templates = CarTemplates(world);
    // With all three templates present the cars stand at x = -6, 0 and 6.
    float x = -6.0f;
    for (const int index : kWorkshopCars)
    {
        // An index past the end of the list and a handle whose object is gone both end as null, so
        // one check below covers them.
        const host::GameObject* original =
            index < static_cast<int>(templates.size()) ? templates[static_cast<std::size_t>(index)].Get() : nullptr;
        // Skipping happens before x moves on, so a missing template leaves no gap: without the
        // second one the remaining cars stand at -6 and 0.
        if (original == nullptr)
            continue;
        // The car is placed 0.3 above the ground's top face, so it does not start inside the
        // ground collider.
        host::GameObject& car = world.Instantiate(*original, {x, 0.3f, 0.0f}, host::Quaternion::Identity());
        x += 6.0f;
        auto* controller = car.GetComponent<Kestrel::VehicleController>();
        // A car without a controller stays in the scene and keeps its place in the row, but the
        // switcher does not list it and it gets neither of the two body components.
        if (controller == nullptr)
            continue;
        car.AddComponent<Kestrel::BodyPause>();
        car.AddComponent<Kestrel::BodyImpulse>();
        manager.vehicles.emplace_back(controller);
    }
    // By now the telemetry has its box and label, and the manager its camera and full vehicle
    // list. Activating earlier would start these components half configured.
    tools.SetActive(true);
}

} // namespace scenes
