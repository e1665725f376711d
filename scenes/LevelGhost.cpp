// LevelGhost: recording the attempt and replaying the best one.
#include "scenes/LevelGhost.h"

#include "scenes/LevelBestTime.h"
#include "scenes/MeshObjects.h"

#include "content/MeshBuilder.h"
#include "game/CanvasControl_734.h"
#include "game/ChaseCamera.h"
#include "game/ChaseTargetData.h"
#include "game/LevelManager_734.h"

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"

#include <utility>

namespace scenes
{

namespace
{
constexpr int kPlayPanel = 0;
constexpr int kNoResult = 2; // LevelManager_734::optionNumber before the finish or a fall

// Built on the first call and kept, so later attempts and levels share one mesh.
std::shared_ptr<host::Mesh> GhostCarMesh()
{
    static std::shared_ptr<host::Mesh> mesh;
    if (!mesh)
    {
        content::MeshBuilder b;
        b.Box({0.0f, 0.0f, 0.0f}, {1.8f, 0.7f, 4.2f}, host::Color::White());
        b.Box({0.0f, 0.6f, -0.2f}, {1.5f, 0.55f, 2.0f}, host::Color::White());
        mesh = b.Build("Ghost car");
    }
    return mesh;
}
} // namespace

// Gates recording and replay alike, so the ghost waits while another panel is up and sets off
// together with the player's clock. A missing canvas or session counts as not running.
bool LevelGhost::Running() const
{
    const CanvasControl_734* panels = canvas.Get();
    const LevelManager_734* session = LevelManager_734::Instance();
    return panels != nullptr && session != nullptr && panels->m_currentPanel == kPlayPanel &&
           session->optionNumber == kNoResult;
}

// Fixes which scene, level and car the recording belongs to, then looks for a ghost to replay. If
// the scene or session is missing, the recording's scene name stays empty and Update will not save
// it.
void LevelGhost::Start()
{
    m_recording.poses.reserve(kReservedSteps);
    m_recording.stepSeconds = GetWorld().GetTime().fixedDeltaTime;
    const host::Scene* scene = GetGameObject().GetScene();
    const LevelManager_734* session = LevelManager_734::Instance();
    if (scene == nullptr || session == nullptr)
        return;
    m_recording.scene = scene->name;
    m_recording.level = LevelManager_734::m_currentLevel;
    m_recording.car = session->m_currentCar;
    // Reads and clears the request in one step, so it counts for this attempt only, even if no
    // ghost turns out to be saved.
    const bool asked = std::exchange(s_showNext, false);
    const host::HostSettings* settings = host::Platform().settings;
    // Without a settings service or a stored value the ghost counts as switched on.
    if (!asked && settings != nullptr && !settings->GetBool("ghost", true))
        return;
    if (const auto file = game::GhostRun::FileFor(scene->name, m_recording.level, m_recording.car))
        m_replay = game::GhostRun::Load(*file, scene->name, m_recording.level, m_recording.car);
    // The check for poses matters beyond this line: BuildGhost reads the first pose, and
    // FixedUpdate subtracts one from the count, which would wrap round on an empty run.
    if (m_replay && !m_replay->poses.empty())
        BuildGhost();
}

void LevelGhost::BuildGhost()
{
    static const std::shared_ptr<host::Material> material = []
    {
        auto m = host::Material::Create("Ghost car", "Ghost transparent");
        m->SetMainColor({0.55f, 0.8f, 1.0f, 0.35f});
        return m;
    }();
    host::GameObject& ghost = GetWorld().CreateObject("Ghost");
    const game::GhostPose& first = m_replay->poses.front();
    // Stands on the first recorded pose until the clock starts.
    ghost.GetTransform().SetPositionAndRotation(first.position, first.rotation);
    host::GameObject& body = AddMeshChild(ghost, GhostCarMesh(), {}, host::Vector3::One(), material);
    auto* renderer = body.GetComponent<host::MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    m_ghost = ghost.GetHandle();
}

void LevelGhost::FixedUpdate()
{
    if (!Running())
        return;
    ChaseCamera* chase = camera.Get();
    ChaseTargetData* target = chase != nullptr ? chase->target.Get() : nullptr;
    // The car's root is looked up only when the camera's target changes. The stored pointer is
    // only compared, not followed, and the car itself is held by handle, so a destroyed car reads
    // as null.
    if (target != m_seenTarget)
    {
        m_seenTarget = target;
        host::GameObject* root = target != nullptr ? target->GetGameObject().Root() : nullptr;
        m_car = root != nullptr ? root->GetHandle() : host::Handle<host::GameObject>();
    }
    // At the pose limit recording stops, but the ghost and the step count carry on.
    if (const host::GameObject* car = m_car.Get(); car != nullptr && m_recording.poses.size() < game::GhostRun::kMaxPoses)
        m_recording.poses.push_back({car->GetTransform().Position(), car->GetTransform().Rotation()});
    if (host::GameObject* ghost = m_ghost.Get())
    {
        // The index stops at the last pose: with 100 poses, step 99 and every later step show pose
        // 99. m_replay always holds a run here, because m_ghost is set only by BuildGhost.
        const game::GhostPose& pose = m_replay->poses[std::min(m_step, m_replay->poses.size() - 1)];
        ghost->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    }
    ++m_step;
}

void LevelGhost::Update()
{
    const LevelBestTime* result = best.Get();
    if (m_saved || result == nullptr || !result->Recorded() || !result->NewBest() || m_recording.poses.empty() ||
        m_recording.scene.empty())
        return;
    // Set before writing, so a failed save is not tried again every frame.
    m_saved = true;
    if (const auto file = game::GhostRun::FileFor(m_recording.scene, m_recording.level, m_recording.car))
        (void)m_recording.Save(*file);
}

} // namespace scenes
