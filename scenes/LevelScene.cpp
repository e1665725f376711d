// LevelScene: assembling a level scene.
#include "scenes/LevelScene.h"

#include "game/SceneMusic.h"
#include "scenes/AdScenes.h"
#include "scenes/CarTemplates.h"
#include "scenes/LevelBestTime.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelGroundEffects.h"
#include "scenes/LevelGhost.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelHudReadout.h"
#include "scenes/LevelLibrary.h"
#include "scenes/LevelLook.h"
#include "scenes/LevelSurfaces.h"
#include "scenes/MeshObjects.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/SceneMaterials.h"
#include "scenes/UiBuilders.h"

#include "content/SoundClips.h"
#include "game/AnalyticsStartup.h"
#include "game/CanvasControl_734.h"
#include "game/CarSelection.h"
#include "game/ChaseCamera.h"
#include "game/LevelManager_734.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"
#include "game/SessionReportKeys.h"
#include "game/SurfaceMaterials.h"

#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/ui/Text.h"
#include "vehicle/VehicleCameraController.h"

namespace scenes
{

namespace
{
ChaseCamera& BuildCamera(host::World& world)
{
    host::GameObject& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({0.0f, 3.0f, -8.0f});
    auto& camera = object.AddComponent<host::Camera>();
    camera.farClipPlane = 1500.0f;
    object.AddComponent<host::AudioListener>();
    ChaseCamera& chase = object.AddComponent<ChaseCamera>();
    // The player-car camera rig moves the camera (C switches the chase and driver's views); the
    // ChaseCamera keeps the spawned car as target and the boost's field of view.
    chase.movesCamera = false;
    object.AddComponent<Kestrel::VehicleCameraController>();
    return chase;
}

void BuildLight(host::World& world)
{
    host::GameObject& object = world.CreateObject("Directional Light");
    object.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    object.AddComponent<host::Light>().intensity = 1.1f;
}

void BuildGround(host::World& world, const game::SceneGround& ground)
{
    constexpr float kThickness = 1.0f;
    host::GameObject& object = world.CreateObject("Ground");
    const host::Vector3 size{ground.width, kThickness, ground.length};
    const host::Vector3 center{0.0f, -kThickness * 0.5f, 0.0f}; // top face at y = 0
    AddSolidBox(object, center, size, game::SurfaceMaterial(ground.surface));
    AddSurfaceMesh(object, center, size, content::FinishOfSurface(ground.surface));
}

host::AudioSource& BuildCoinSound(host::GameObject& parent)
{
    host::GameObject& object = parent.GetWorld().CreateObject("CoinSound", &parent);
    auto& source = object.AddComponent<host::AudioSource>(); // no clip yet, so playOnAwake plays nothing
    source.playOnAwake = false;
    source.clip = content::Sounds(parent.GetWorld()).coin;
    return source;
}

void BuildRefusedScene(host::World& world, const std::string& sceneName, int level, const std::string& error)
{
    host::LogError(sceneName +
                   (level < 0 ? std::string(": no levels can be played: ")
                              : ": level " + std::to_string(level) + " cannot be played: ") +
                   error);
    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    world.CreateObject("Main Camera").AddComponent<host::Camera>();
    host::GameObject& canvas = MakeCanvas(world, "Canvas", 0);
    MakeText(canvas, "LevelListError",
             level < 0 ? "This scene's levels could not be loaded." : "This level could not be loaded.",
             {{0.5f, 0.5f}, {}, {1100.0f, 120.0f}}, 40, host::Color::Red());
}
} // namespace

void BuildLevelScene(host::World& world, const std::string& sceneName)
{
    // Only the level the session will play is read and built: the others of the list keep empty
    // records (the list's length still bounds the stored level and the next-level button), and the
    // next level is a new load of this scene anyway.
    std::string error;
    const std::shared_ptr<const game::SceneIndex> index = SceneIndexOf(sceneName, error);
    const int levelCount = index ? static_cast<int>(index->levelFiles.size()) : 0;
    const int played =
        LevelManager_734::LevelToPlay(game::ProgressStore::GetInt(game::keys::LevelSelected), levelCount);
    const std::shared_ptr<const game::LevelDefinition> level =
        index ? LevelOf(sceneName, played, error) : nullptr;
    if (!level)
    {
        BuildRefusedScene(world, sceneName, index ? played : -1, error);
        return;
    }

    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    AddLevelAdLoader(world);
    ChaseCamera& chase = BuildCamera(world);
    BuildLight(world);
    BuildGround(world, index->ground);
    BuildGroundEffects(world); // before the car: it takes the ground table when it becomes active

    std::vector<Level> records(static_cast<std::size_t>(levelCount));
    records[static_cast<std::size_t>(played)] = BuildLevelContent(world, *level, index->ground.surface);

    const LevelHudParts hud = BuildLevelHud(world);
    hud.readout->camera = host::Handle<ChaseCamera>(&chase);

    host::GameObject& manager = world.CreateObject("GameManager");
    auto& spawner = manager.AddComponent<CarSelection>();
    // The stored car and car 0, the spawner's fallback: the other templates are not needed here.
    const int cars[] = {game::ProgressStore::GetInt(game::keys::CarSelected), 0};
    spawner.m_Cars = CarTemplates(world, cars);
    spawner.m_CamObj = host::Handle<ChaseCamera>(&chase);

    auto& session = manager.AddComponent<LevelManager_734>();
    session.m_level = std::move(records);
    session.m_canCon = host::Handle<CanvasControl_734>(hud.canvas);
    session.m_RewardText = host::Handle<host::Text>(hud.rewardText);
    session.m_RewardText2 = host::Handle<host::Text>(hud.rewardText2);
    session.m_coinSound = host::Handle<host::AudioSource>(&BuildCoinSound(manager));
    manager.AddComponent<LevelLook>(); // after the session: it reads the level the session starts
    manager.AddComponent<host::AudioSource>().playOnAwake = false;
    manager.AddComponent<game::SceneMusic>().panels = host::Handle<CanvasControl_734>(hud.canvas);
    // After the session too: it reads the level and car the session chose.
    auto& ghost = world.CreateObject("GhostRun").AddComponent<LevelGhost>();
    ghost.canvas = host::Handle<CanvasControl_734>(hud.canvas);
    ghost.camera = host::Handle<ChaseCamera>(&chase);
    ghost.best = host::Handle<LevelBestTime>(hud.bestTime);
    if (SessionReportKeys::Enabled())
        manager.AddComponent<SessionReportKeys>();
}

} // namespace scenes
