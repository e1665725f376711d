// LevelLook: tier palettes and the visible fail surfaces.
#include "scenes/LevelLook.h"

#include "game/SceneMusic.h"

#include "scenes/LevelLibrary.h"
#include "scenes/LevelScenery.h"
#include "scenes/MeshObjects.h"

#include "game/LevelManager_734.h"
#include "game/LevelTriggerRules.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"

#include "content/MeshBuilder.h"

#include <array>

namespace scenes
{

namespace
{
constexpr int kLevelsPerTier = 10;

// Fog is squared-exponential everywhere: clear round the car, closing in over the long courses
// (500-900 m) so the far end fades instead of popping at the far clip plane.
host::RenderSettings Atmosphere(host::Color ambient, host::Color sky, host::Color fog, float density)
{
    host::RenderSettings s;
    s.ambientLight = ambient;
    s.skyColor = sky;
    s.fog = true;
    s.fogMode = host::FogMode::ExponentialSquared;
    s.fogColor = fog;
    s.fogDensity = density;
    return s;
}

const std::array<TierLook, 4>& Looks()
{
    // Indexed by LevelTier. Easy is a clear day over water; hard an overcast dusk over a dark void;
    // impossible a smoky red sky over glowing lava; the classic scene a warm afternoon over mist. The
    // fail surface is one translucent layer: its opacity is what the eye sees of it, nearly opaque
    // for the void, lightest for the mist.
    static const std::array<TierLook, 4> looks = {{
        {"Hard",
         Atmosphere({0.17f, 0.18f, 0.24f, 1.0f}, {0.26f, 0.29f, 0.42f, 1.0f}, {0.33f, 0.34f, 0.44f, 1.0f},
                    0.0035f),
         "Void",
         {0.03f, 0.02f, 0.07f, 0.96f},
         false,
         {28.0f, -40.0f, 0.0f},
         {1.0f, 0.72f, 0.52f, 1.0f},
         0.95f,
         content::Skyline::Towers,
         {0.1f, 0.11f, 0.18f, 1.0f}},
        {"Impossible",
         Atmosphere({0.3f, 0.15f, 0.1f, 1.0f}, {0.38f, 0.12f, 0.07f, 1.0f}, {0.46f, 0.2f, 0.12f, 1.0f},
                    0.0045f),
         "Lava",
         {1.0f, 0.34f, 0.05f, 0.94f},
         true,
         {34.0f, 25.0f, 0.0f},
         {1.0f, 0.58f, 0.4f, 1.0f},
         1.0f,
         content::Skyline::Mountains,
         {0.13f, 0.05f, 0.04f, 1.0f}},
        {"Easy",
         Atmosphere({0.32f, 0.34f, 0.37f, 1.0f}, {0.42f, 0.66f, 0.93f, 1.0f}, {0.72f, 0.82f, 0.93f, 1.0f},
                    0.0022f),
         "Water",
         {0.08f, 0.42f, 0.72f, 0.84f},
         false,
         {50.0f, -30.0f, 0.0f},
         {1.0f, 0.97f, 0.9f, 1.0f},
         1.15f,
         content::Skyline::Islands,
         {0.25f, 0.4f, 0.35f, 1.0f}},
        {"Classic",
         Atmosphere({0.31f, 0.27f, 0.21f, 1.0f}, {0.86f, 0.62f, 0.4f, 1.0f}, {0.8f, 0.66f, 0.5f, 1.0f},
                    0.003f),
         "Mist",
         {0.86f, 0.86f, 0.92f, 0.7f},
         false,
         {40.0f, -60.0f, 0.0f},
         {1.0f, 0.86f, 0.66f, 1.0f},
         1.1f,
         content::Skyline::Dunes,
         {0.5f, 0.36f, 0.3f, 1.0f}},
    }};
    return looks;
}
} // namespace

namespace
{
// A flat square of 1 m facing up, centred on the origin: the fail surface is only its volume's top
// face. One layer, so each pixel of it is shaded and blended once.
const std::shared_ptr<host::Mesh>& UnitTopFace()
{
    static const std::shared_ptr<host::Mesh> mesh = []
    {
        content::MeshBuilder b;
        b.Quad({-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f},
               host::Color::White());
        return b.Build("Fail surface");
    }();
    return mesh;
}

// The brightest directional light of the scene becomes the tier's sun.
void ApplySun(host::World& world, const TierLook& look)
{
    host::Light::ForEachLive(
        [&](host::Light& light)
        {
            if (&light.GetWorld() != &world || light.type != host::LightType::Directional)
                return;
            light.GetTransform().SetEulerAngles(look.sunEuler);
            light.color = look.sunColour;
            light.intensity = look.sunIntensity;
        });
}
} // namespace

LevelTier TierOf(std::string_view scene, int level)
{
    if (scene == game::triggers::kEndingScene)
        return LevelTier::Classic;
    switch (level / kLevelsPerTier)
    {
    case 0:
        return level < 0 ? LevelTier::Easy : LevelTier::Hard;
    case 1:
        return LevelTier::Impossible;
    default:
        return LevelTier::Easy;
    }
}

const TierLook& LookOf(LevelTier tier)
{
    return Looks()[static_cast<std::size_t>(tier)];
}

std::shared_ptr<host::Material> FailSurfaceMaterial(LevelTier tier)
{
    static std::array<std::shared_ptr<host::Material>, 4> materials;
    std::shared_ptr<host::Material>& material = materials[static_cast<std::size_t>(tier)];
    if (!material)
    {
        const TierLook& look = LookOf(tier);
        // The renderer blends surfaces whose shader name says "Transparent".
        material = host::Material::Create(std::string("Fail surface ") + look.failSurface,
                                          look.failGlows ? "Unlit Transparent" : "Lit Transparent");
        material->SetMainColor(look.failColour);
    }
    return material;
}

void LevelLook::Start()
{
    const LevelManager_734* session = LevelManager_734::Instance();
    const Level* level = LevelManager_734::CurrentLevelRecord();
    const host::Scene* scene = GetGameObject().GetScene();
    if (session == nullptr || level == nullptr || scene == nullptr)
    {
        host::LogWarning(Describe() + ": no running level session; the scene keeps the default look");
        return;
    }
    m_tier = TierOf(scene->name, LevelManager_734::m_currentLevel);
    const TierLook& look = LookOf(m_tier);
    host::RenderSettings::Active() = look.atmosphere;
    m_applied = true;
    // Each tier has its own music, as it has its own sky.
    if (auto* music = GetGameObject().GetComponent<game::SceneMusic>())
    {
        static constexpr std::array<const char*, 4> kLoops{"hard", "impossible", "easy", "classic"};
        music->loopName = kLoops[static_cast<std::size_t>(m_tier)];
    }
    ApplySun(GetWorld(), look);
    // Nothing lies under the scene's ground, so its shadow would fall on nothing: as a caster it
    // would only fill the whole shadow map each frame.
    if (host::GameObject* ground = GetWorld().Find("Ground"))
        for (host::GameObject* child : ground->Children())
            if (auto* renderer = child->GetComponent<host::MeshRenderer>())
                renderer->castShadows = false;

    host::GameObject* mission = level->MissionObject.Get();
    BuildSky(GetWorld(), m_tier, host::Camera::Main(GetWorld()));
    // The course's dressing only shows, so it comes a frame later: the first frame is drawn sooner.
    m_dressFrame = GetWorld().GetTime().frameCount + 1;

    host::GameObject* zones = mission ? mission->FindChild("FailZones") : nullptr;
    if (zones == nullptr)
        return;
    const std::shared_ptr<host::Material> material = FailSurfaceMaterial(m_tier);
    for (host::GameObject* zone : zones->Children())
    {
        const auto* box = zone->GetComponent<host::BoxCollider>();
        if (box == nullptr || zone->FindChild(kSlabName) != nullptr)
            continue;
        // On the volume's top face, so the car sinks into the surface just as the zone takes it.
        const host::Vector3 size = box->Size();
        const host::Vector3 top = box->Center() + host::Vector3{0.0f, size.y * 0.5f, 0.0f};
        host::GameObject& slab = AddMeshChild(*zone, UnitTopFace(), top, {size.x, 1.0f, size.z}, material);
        slab.SetName(std::string(kSlabName));
        auto* renderer = slab.GetComponent<host::MeshRenderer>();
        renderer->castShadows = false;
        renderer->receiveShadows = false;
    }
}

void LevelLook::Update()
{
    if (m_dressFrame == 0 || GetWorld().GetTime().frameCount < m_dressFrame)
        return;
    m_dressFrame = 0;
    const Level* level = LevelManager_734::CurrentLevelRecord();
    host::GameObject* mission = level != nullptr ? level->MissionObject.Get() : nullptr;
    const host::Scene* scene = GetGameObject().GetScene();
    if (mission == nullptr || scene == nullptr || mission->FindChild("Scenery") != nullptr)
        return;
    std::string error;
    if (const auto definition = LevelOf(scene->name, LevelManager_734::m_currentLevel, error))
        DressCourse(*mission, *definition, m_tier);
}

void LevelLook::OnDestroy()
{
    // The next scene starts from the defaults unless its builder sets a look of its own.
    if (m_applied)
        host::RenderSettings::ResetToDefaults();
}

} // namespace scenes
