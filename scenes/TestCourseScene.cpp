// TestCourseScene: the second vehicle family's development course.
#include "scenes/TestCourseScene.h"

#include "scenes/FamilyChaseCamera.h"
#include "scenes/MeshObjects.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/PrimitiveMeshes.h"
#include "scenes/SceneMaterials.h"
#include "scenes/UiBuilders.h"
#include "scenes/VehicleLabLook.h"

#include "game/AssetPaths.h"
#include "game/ProgressStore.h"

#include "vehicle2/BasicCameraInput.h"
#include "vehicle2/CameraControl.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/StuntManager.h"
#include "vehicle2/TimeMaster.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleMenu.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/MeshCollider.h"
#include "host/render/Light.h"
#include "host/render/Mesh.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

#include <cmath>

namespace scenes
{
namespace
{
using host::Vector3;
using L = TestCourseLayout;

// Builds the development course and puts a vehicle on it. BuildTestCourse loads the vehicle,
// trailer and stunt files, then lays out the ground, light, camera and HUD, and goes on to the
// settings, the vehicle and the menu only if the files loaded. The menu ties camera, HUD and
// vehicle together. Slab, the box helper, gives collider and mesh the same size and names the
// material after the text before the first space, so slabs that share a first word share a
// material.
void Slab(host::World& world, const std::string& name, Vector3 position, Vector3 euler, Vector3 size,
          host::Color colour)
{
    // Everything on the course is driven on.
    host::GameObject& o = world.CreateObject(name);
    o.SetLayer(GlobalControl::kDriveSurfaceLayer);
    o.GetTransform().SetPositionAndRotation(position, host::Quaternion::Euler(euler));
    AddSolidBox(o, Vector3::Zero(), size);
    AddBoxMesh(o, Vector3::Zero(), size, SharedMaterial(name.substr(0, name.find(' ')), colour));
}

// The banked turn: a half circle of road round (kBankCenterX, kBankCenterZ), 12 m wide about
// kBankRadius, lying flat on the ground at both ends and banked up to kBankDegrees (outer edge high)
// between them, so vehicles drive on and off it.
void BuildBankedTurn(host::World& world)
{
    // 48 steps along and 6 across need one more vertex each way: 49 rows of 7.
    constexpr int kAlong = 48, kAcross = 6;
    constexpr float kWidth = 12.0f;
    auto collision = std::make_shared<host::CollisionMesh>();
    for (int i = 0; i <= kAlong; ++i)
    {
        const float t = static_cast<float>(i) / kAlong;
        const float a = host::Mathf::PI * t;
        // Rises from 0 to 1 over the first fifth of the arc and falls back over the last fifth: at
        // t = 0.1 it is 0.5, which banks the road by 7.5 degrees.
        const float ramp = host::Mathf::Clamp01(host::Mathf::Min(t, 1.0f - t) * 5.0f); // flat ends
        const float slope = std::tan(L::kBankDegrees * host::Mathf::Deg2Rad * ramp);
        for (int j = 0; j <= kAcross; ++j)
        {
            const float across = kWidth * static_cast<float>(j) / kAcross; // from the inner edge out
            const float r = L::kBankRadius - kWidth * 0.5f + across;
            // The arc runs from the -x side of the centre through +z to the +x side. Height grows
            // outwards from the inner edge, which stays at 0.02 m to clear the ground's top at y =
            // 0; at full bank the outer edge is 12 * tan 15, about 3.2 m, higher.
            collision->vertices.push_back({L::kBankCenterX - r * std::cos(a), 0.02f + across * slope,
                                           L::kBankCenterZ + r * std::sin(a)});
        }
    }
    for (int i = 0; i < kAlong; ++i)
        for (int j = 0; j < kAcross; ++j)
        {
            // A row holds 7 vertices, so v + 7 is the same place one row further along. Both
            // triangles of a cell are wound alike, with the cross product of their first two edges
            // pointing up; reversing one would turn its face downwards.
            const auto v = static_cast<std::uint32_t>(i * (kAcross + 1) + j);
            const auto next = v + kAcross + 1;
            for (std::uint32_t index : {v, v + 1, next, v + 1, next + 1, next})
                collision->indices.push_back(index);
        }
    host::GameObject& o = world.CreateObject("Banked Turn");
    o.SetLayer(GlobalControl::kDriveSurfaceLayer);
    o.AddComponent<host::MeshCollider>().SetSharedMesh(collision);
    auto mesh = host::Mesh::Create("Banked Turn");
    mesh->SetVertices(collision->vertices);
    // The collider still shares the collision mesh, so its indices are copied into the signed type
    // the render mesh takes, not moved out. Building both from one set of vertices keeps the
    // visible road and the driven one identical.
    std::vector<std::int32_t> triangles(collision->indices.begin(), collision->indices.end());
    (void)mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    AddMeshChild(o, mesh, Vector3::Zero(), Vector3::One(), SharedMaterial("Bank", {0.4f, 0.4f, 0.48f, 1.0f}));
}

void BuildGround(host::World& world)
{
    // A slab 1 m thick centred half a metre down puts its top at y = 0, the level the other
    // features are measured from.
    Slab(world, "Ground", {0.0f, -0.5f, 0.0f}, {}, {600.0f, 1.0f, 600.0f}, {0.32f, 0.36f, 0.32f, 1.0f});
    // Ramp: a slab tilted up towards +z whose top edge ends kRampHeight above the ground.
    const float pitch = std::atan2(L::kRampHeight, L::kRampLength) * host::Mathf::Rad2Deg;
    // kRampLength is the footprint along z, so the tilted slab has to be longer: 3.2 m up over 16
    // m gives a pitch of about 11.3 degrees and a length of about 16.3 m.
    const float length = std::sqrt(L::kRampHeight * L::kRampHeight + L::kRampLength * L::kRampLength);
    const float thickness = 0.6f;
    // The box is placed by its centre. Half the height less half the thickness is 1.6 - 0.3 = 1.3
    // m, which brings the middle of the top face to about 1.6 m.
    const Vector3 mid(0.0f, L::kRampHeight * 0.5f - thickness * 0.5f, L::kRampZ + L::kRampLength * 0.5f);
    // A positive turn about x would lower the +z end, hence the minus sign.
    Slab(world, "Ramp", mid, {-pitch, 0.0f, 0.0f}, {10.0f, thickness, length}, {0.55f, 0.45f, 0.3f, 1.0f});
    BuildBankedTurn(world);
    // Hill: a long 10-degree slope for parking tests.
    const float hillLength = 40.0f;
    // Unlike the ramp's, this length is measured along the slope, so the rise comes from the sine
    // (about 6.9 m) and the footprint from the cosine (about 39.4 m). Using half that footprint
    // for the centre keeps the foot near z = -40.
    const float h = std::sin(L::kHillDegrees * host::Mathf::Deg2Rad) * hillLength;
    Slab(world, "Hill",
         {L::kHillX, h * 0.5f - 0.3f,
          -40.0f + hillLength * 0.5f * std::cos(L::kHillDegrees * host::Mathf::Deg2Rad)},
         {-L::kHillDegrees, 0.0f, 0.0f}, {12.0f, 0.6f, hillLength}, {0.45f, 0.5f, 0.35f, 1.0f});
}

void BuildSettings(host::World& world, StuntSettingsFile stunts)
{
    host::GameObject& o = world.CreateObject("Vehicle Settings");
    o.AddComponent<GlobalControl>();
    o.AddComponent<GroundSurfaceMaster>().surfaceTypes.push_back(GroundSurface{});
    StuntManager& m = o.AddComponent<StuntManager>();
    m.driftScoreRate = stunts.driftScoreRate;
    m.driftConnectDelay = stunts.driftConnectDelay;
    m.driftBoostAdd = stunts.driftBoostAdd;
    m.jumpScoreRate = stunts.jumpScoreRate;
    m.jumpBoostAdd = stunts.jumpBoostAdd;
    // The settings were passed by value, so moving the list out leaves the caller's copy whole.
    m.stunts = std::move(stunts.stunts);
    world.CreateObject("Time").AddComponent<TimeMaster>().destroyOnLoad = true;
}

// Pairs the file's parts with objects under "Body" by name and passes over a part that has none.
// The material is named after the file, so dressing the same file again with another paint keeps
// the first colour.
void AddVehicleMeshes(host::GameObject& root, const VehicleFile& file, host::Color paint)
{
    if (host::GameObject* body = root.FindChild("Body"))
        for (const VehicleBodyPart& part : file.parts)
            if (host::GameObject* o = body->FindChild(part.name))
                AddBoxMesh(*o, Vector3::Zero(), part.size, SharedMaterial(file.name + " paint", paint));
    DressWheelsAndLinkage(root, file);
}

// Carries the components made by BuildHud to the code that wires them up; it does not own them,
// since they belong to objects in the world.
struct Hud
{
    host::Text* speed = nullptr;
    host::Text* gear = nullptr;
    host::Text* stunt = nullptr;
    host::Text* score = nullptr;
    host::Text* boost = nullptr;
    host::Slider* rpmMeter = nullptr;
    host::Slider* boostMeter = nullptr;
};

Hud BuildHud(host::World& world)
{
    host::GameObject& canvas = MakeCanvas(world, "Canvas", 0);
    Hud hud;
    hud.speed = &MakeText(canvas, "Speed", "0 MPH", {{0.0f, 1.0f}, {150.0f, -40.0f}, {260.0f, 50.0f}}, 32);
    hud.gear = &MakeText(canvas, "Gear", "", {{0.0f, 1.0f}, {150.0f, -90.0f}, {260.0f, 40.0f}}, 26);
    hud.boost = &MakeText(canvas, "Boost", "", {{0.0f, 1.0f}, {150.0f, -135.0f}, {260.0f, 40.0f}}, 22);
    hud.stunt = &MakeText(canvas, "Stunt", "", {{0.5f, 1.0f}, {0.0f, -60.0f}, {900.0f, 60.0f}}, 36,
                          host::Color{1.0f, 0.85f, 0.2f, 1.0f});
    hud.score =
        &MakeText(canvas, "Score", "Score: 0", {{1.0f, 1.0f}, {-150.0f, -40.0f}, {280.0f, 50.0f}}, 28);
    // The meters hold the values the HUD writes; the boost one is drawn as the text bar above.
    for (host::Slider** meter : {&hud.rpmMeter, &hud.boostMeter})
    {
        // meter points at a field of hud, so comparing addresses tells which of the two sliders is
        // being made.
        host::GameObject& o =
            canvas.GetWorld().CreateObject(meter == &hud.rpmMeter ? "RpmMeter" : "BoostMeter", &canvas);
        *meter = &o.AddComponent<host::Slider>();
        o.SetActive(false);
    }
    return hud;
}

// Shows the boost reserve as a bar of the slider's value (the meter the HUD writes).
class BoostBar : public host::ComponentOf<BoostBar>
{
public:
    host::Handle<host::Slider> meter;
    host::Handle<host::Text> label;
    void Update() override
    {
        const host::Slider* s = meter.Get();
        host::Text* t = label.Get();
        // With either one gone the label keeps its last text.
        if (s == nullptr || t == nullptr)
            return;
        // Adding 0.5 rounds to the nearest tenth: 0.34 gives 3 marks and 0.36 gives 4. The loop
        // below runs ten times whatever the value, so one above 1 fills the bar and a negative one
        // leaves it empty.
        const int filled = static_cast<int>(s->Value() * 10.0f + 0.5f);
        std::string bar = "Boost ";
        for (int i = 0; i < 10; ++i)
            bar += i < filled ? '#' : '.';
        t->text = bar;
    }
};
} // namespace

host::GameObject* BuildTestCourse(host::World& world, int vehicleIndex)
{
    // The default start is 0.2 m above the ground and 60 m before the foot of the ramp, in line
    // with it.
    return BuildTestCourse(world, vehicleIndex, {0.0f, 0.2f, L::kStartZ}, 0.0f);
}

host::GameObject* BuildTestCourse(host::World& world, int vehicleIndex, host::Vector3 start, float yawDegrees)
{
    static const char* kFiles[] = {"car", "truck", "buggy"};
    // Checked before it indexes kFiles, because the number can come straight from stored progress.
    const int pick = vehicleIndex >= 0 && vehicleIndex < 3 ? vehicleIndex : 0;
    const std::filesystem::path dir = game::AssetsRoot() / "vehicles2";
    std::string error;
    std::optional<VehicleFile> file = LoadVehicleFile(dir / (std::string(kFiles[pick]) + ".json"), error);
    std::optional<VehicleFile> trailer;
    // file is tested first, since a refused file leaves it empty; a vehicle that names no trailer
    // is not an error.
    if (file && !file->trailer.empty())
        trailer = LoadVehicleFile(dir / (file->trailer + ".json"), error);
    std::optional<StuntSettingsFile> stunts = LoadStuntSettings(dir / "stunts.json", error);

    BuildGround(world);
    world.CreateObject("Directional Light").GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    world.Find("Directional Light")->AddComponent<host::Light>().intensity = 1.1f;
    const FamilyChaseCamera camera = AddFamilyChaseCamera(world, 2.0f, 6.0f);
    CameraControl& cam = camera.rig;
    camera.input.m_CameraAngle = CamAngles::BackRight;

    const Hud hud = BuildHud(world);
    // Tested only now because the message needs the HUD's text to appear in. The settings, vehicle
    // and menu do not exist yet, so returning here leaves nothing half wired.
    if (!file || (!file->trailer.empty() && !trailer) || !stunts)
    {
        host::LogError(error);
        hud.stunt->text = "Vehicle files refused: " + error;
        return nullptr;
    }
    BuildSettings(world, *stunts);
    VehicleControls controls;
    // controls carries only the address of this set, so it is a named local that lives through the
    // BuildVehicle call.
    const BoostSoundSet boost = LabBoostSounds(world);
    controls.boostSounds = &boost;
    host::GameObject& vehicle = BuildVehicle(world, *file, trailer ? &*trailer : nullptr, start,
                                             host::Quaternion::Euler(0.0f, yawDegrees, 0.0f), controls);
    AddVehicleMeshes(vehicle, *file, {0.8f, 0.15f, 0.1f, 1.0f});
    // The trailer is reached through the towing vehicle, whose root is the one returned.
    if (trailer)
        if (host::GameObject* t = vehicle.GetComponent<VehicleParent>()->towVehicle.Get())
            AddVehicleMeshes(*t, *trailer, {0.2f, 0.35f, 0.7f, 1.0f});

    host::GameObject& menuObject = world.CreateObject("Vehicle Menu");
    VehicleMenu& menu = menuObject.AddComponent<VehicleMenu>();
    menu.cam = host::Handle<CameraControl>(&cam);
    menu.speedText = host::Handle<host::Text>(hud.speed);
    menu.gearText = host::Handle<host::Text>(hud.gear);
    menu.stuntText = host::Handle<host::Text>(hud.stunt);
    menu.scoreText = host::Handle<host::Text>(hud.score);
    menu.rpmMeter = host::Handle<host::Slider>(hud.rpmMeter);
    menu.boostMeter = host::Handle<host::Slider>(hud.boostMeter);
    menu.Follow(vehicle);
    // The bar shares the boost slider with the menu, so it needs no link to the vehicle itself.
    BoostBar& bar = menuObject.AddComponent<BoostBar>();
    bar.meter = host::Handle<host::Slider>(hud.boostMeter);
    bar.label = host::Handle<host::Text>(hud.boost);
    return &vehicle;
}

void BuildTestCourseScene(host::World& world)
{
    BuildTestCourse(world, game::ProgressStore::GetInt("CarSelected", 0));
}

} // namespace scenes
