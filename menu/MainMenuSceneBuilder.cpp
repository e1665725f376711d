// MainMenuSceneBuilder: the menu scene's objects.
#include "menu/MainMenuSceneBuilder.h"

#include "menu/MenuCosmetics.h"
#include "host/ui/FocusNavigator.h"

#include "menu/FreeModeDrive.h"
#include "menu/GarageCars.h"
#include "menu/MainMenuParts.h"
#include "menu/MenuMeshes.h"
#include "menu/StoreNotice.h"

#include "content/SoundClips.h"
#include "game/SceneMusic.h"
#include "content/Turntable.h"
#include "game/AnalyticsStartup.h"

#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"

#include <algorithm>
#include <string_view>

namespace menu
{

namespace
{
// Panel numbers run from 0 (exit) to 8 (environment). A panel with a higher number needs this
// raised first, as SetPanel writes by index.
constexpr int kPanelCount = 9;

// The colour counts only on the first call for a slot; later calls, such as when the menu is built
// again, return the stored material unchanged.
std::shared_ptr<host::Material> StageMaterial(const char* name, host::Color colour)
{
    // Shared for the process like every material; the menu is the only scene that uses these.
    static std::shared_ptr<host::Material> floor, rim;
    // Any name but "GarageFloor" lands in the rim slot, so a third material needs a slot of its
    // own.
    std::shared_ptr<host::Material>& slot = std::string_view(name) == "GarageFloor" ? floor : rim;
    if (slot == nullptr)
    {
        slot = host::Material::Create(name);
        slot->SetMainColor(colour);
        slot->SetFloat("gloss", 0.6f);
    }
    return slot;
}

// Every disc shares the unit mesh and gets its size from the scale. Position and scale are
// relative to the parent.
void AddDisc(host::GameObject& parent, const char* name, host::Vector3 position, host::Vector3 size,
             std::shared_ptr<host::Material> material)
{
    host::GameObject& disc = parent.GetWorld().CreateObject(name, &parent);
    disc.GetTransform().SetLocalPosition(position);
    disc.GetTransform().SetLocalScale(size);
    disc.AddComponent<host::MeshFilter>().mesh = UnitDisc();
    disc.AddComponent<host::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// Camera, light and the turntable; returns the turntable the garage cars stand on.
host::GameObject& BuildStage(host::World& world)
{
    host::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<host::Camera>();
    camera.fieldOfView = 42.0f;
    camera.clearFlags = host::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.05f, 0.07f, 0.13f, 1.0f};
    camera.cullingMask &= ~(1u << 5); // the UI layer belongs to the canvases
    cameraObject.AddComponent<host::AudioListener>();
    cameraObject.GetTransform().SetPosition({0.0f, 2.3f, -7.4f});
    // Comes after SetPosition, since the direction is worked out from where the camera stands.
    cameraObject.GetTransform().LookAt({0.0f, 0.55f, 0.0f});

    host::GameObject& light = world.CreateObject("Directional Light");
    light.AddComponent<host::Light>().intensity = 1.15f;
    light.GetTransform().SetEulerAngles({45.0f, 35.0f, 0.0f});

    host::GameObject& stage = world.CreateObject("GarageStage");
    AddDisc(stage, "GarageFloor", {0.0f, -0.1f, 0.0f}, {6.6f, 0.2f, 6.6f},
            StageMaterial("GarageFloor", {0.16f, 0.18f, 0.22f, 1.0f}));
    // Slightly wider than the floor (6.9 against 6.6) and 0.04 lower, so it shows as a ring around
    // it and the two top faces don't coincide.
    AddDisc(stage, "GarageRim", {0.0f, -0.14f, 0.0f}, {6.9f, 0.2f, 6.9f},
            StageMaterial("GarageRim", {1.0f, 0.74f, 0.1f, 1.0f}));
    // A sibling of the discs, not their parent, so the cars turn while floor and rim stand still.
    host::GameObject& turntable = world.CreateObject("Turntable", &stage);
    auto& turn = turntable.AddComponent<content::Turntable>();
    turn.degreesPerSecond = 24.0f;
    turn.realTime = true;
    turntable.GetTransform().SetLocalEulerAngles({0.0f, 210.0f, 0.0f}); // a three-quarter view to begin with
    return turntable;
}
} // namespace

// The order matters: the controller comes first because the builders store handles in it, then the
// cars, then the panels, which need both.
void BuildMainMenu(host::World& world, const std::vector<host::Handle<host::GameObject>>& carTemplates,
                   const MenuLinks& links, ParTimes parTimes)
{
    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    host::GameObject& turntable = BuildStage(world);

    host::GameObject& controller = world.CreateObject("MainMenu");
    auto& menu = controller.AddComponent<MainMenuScript_734>();
    menu.links = links;
    auto& click = controller.AddComponent<host::AudioSource>();
    click.clip = content::Sounds(world).click;
    // The source stays silent until a button asks for it through m_CLick.
    click.playOnAwake = false;
    menu.m_CLick = host::Handle<host::AudioSource>(&click);
    auto& freeMode = controller.AddComponent<FreeModeDrive>();
    freeMode.menu = host::Handle<MainMenuScript_734>(&menu);

    // Must precede the garage panel, whose number of paint buttons is taken from these cars.
    menu.m_Cars = BuildGarageCars(turntable, carTemplates);
    // Matches the car activated just below; with an empty list nothing is shown and the index
    // stays 0.
    menu.m_currentCar = 0;
    // The first car already stands on the turntable behind the main panel.
    if (!menu.m_Cars.empty())
        if (host::GameObject* first = menu.m_Cars.front().Get())
            first->SetActive(true);

    host::GameObject& canvas = MakeCanvas(world, "MenuCanvas", 0);
    canvas.AddComponent<host::FocusNavigator>(); // arrows, Tab, Return and Escape over the panels
    // Fills all nine slots with empty handles so that each builder can write its own in any order.
    menu.m_Panels.assign(kPanelCount, {});
    // Has to agree with BuildMainPanel, the builder that makes its panel visible from the start.
    menu.m_currentPanel = 1;
    BuildExitPanel(canvas, menu);
    BuildMainPanel(canvas, menu);
    BuildModePanel(canvas, menu, freeMode);
    // The par times are moved away here, so they can't be used further down.
    BuildLevelPanels(canvas, menu, std::move(parTimes));
    // At least one paint button is asked for, even when there are no cars or none has paints.
    BuildGaragePanel(canvas, menu, freeMode, std::max(1, MostPaints(menu.m_Cars)));
    BuildSettingsPanel(canvas, menu);
    BuildEnvironmentPanel(canvas, menu);
    // Built after the numbered panels because later siblings are drawn on top, which keeps the
    // balance in view over them.
    BuildCoinBar(canvas, menu);
    BuildStoreNotice(canvas);
    // Takes the world, not the canvas, as it makes a canvas of its own.
    BuildOverlays(world, menu);

    host::GameObject& music = world.CreateObject("Music");
    music.AddComponent<host::AudioSource>().playOnAwake = false;
    music.AddComponent<game::SceneMusic>().loopName = "menu";
    AddMenuCosmetics(world, carTemplates);
}

} // namespace menu
