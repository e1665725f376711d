// LevelContent: start markers and mission objects from level definitions.
#include "scenes/LevelContent.h"

#include "scenes/LevelSurfaces.h"
#include "scenes/MeshObjects.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/Spinner.h"

#include "content/SceneryMeshes.h"
#include "content/SoundClips.h"
#include "content/SurfaceTextures.h"
#include "game/CamChanger.h"
#include "game/CheckPointDetect.h"
#include "game/Detection.h"
#include "game/MovingPlatform.h"
#include "game/SurfaceMaterials.h"

#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/render/Material.h"

#include <cmath>
#include <cstdio>

namespace scenes
{

namespace
{
using host::Quaternion;
using host::Vector3;

constexpr float kRampThickness = 0.3f; // (m) slab under a ramp's driving surface
constexpr float kRailHeight = 0.6f;    // (m) bridge side rails
constexpr float kRailWidth = 0.3f;
constexpr float kCoinSize = 1.0f; // (m) pick-up volume of a coin

// Copies the layer the parent has at this moment, so a parent needs its layer before its children
// are made.
host::GameObject& Child(host::GameObject& parent, const std::string& name)
{
    host::GameObject& child = parent.GetWorld().CreateObject(name, &parent);
    child.SetLayer(parent.Layer());
    return child;
}

// Position and rotation are relative to the parent, so a part placed under a turned prop or volume
// turns with it.
host::GameObject& Placed(host::GameObject& parent, const std::string& name, Vector3 position,
                         Quaternion rotation)
{
    host::GameObject& object = Child(parent, name);
    object.GetTransform().SetLocalPositionAndRotation(position, rotation);
    return object;
}

// A box to drive on: the collider of its surface, dressed in finish.
void SolidBox(host::GameObject& object, Vector3 center, Vector3 size, const std::string& surface,
              content::SurfaceFinish finish)
{
    AddSolidBox(object, center, size, game::SurfaceMaterial(surface));
    AddSurfaceMesh(object, center, size, finish);
}

// Takes the look from the surface name as well. The longer overload separates the two: a ramp
// looks like metal plate and a bridge like planks, while their colliders keep the material of the
// surface the level asks for.
void SolidBox(host::GameObject& object, Vector3 center, Vector3 size, const std::string& surface)
{
    SolidBox(object, center, size, surface, content::FinishOfSurface(surface));
}

// A gate over a volume's floor, posts just outside its width; the banner in the banner material.
void Gate(host::GameObject& parent, const game::LevelBox& volume, host::Color posts,
          const std::shared_ptr<host::Material>& banner)
{
    // The gate follows the volume's height only between 3 and 7 m: a volume 1 m high gets a 3 m
    // gate, and one 12 m high gets a 7 m gate.
    const float height = host::Mathf::Clamp(volume.size.y, 3.0f, 7.0f);
    // The parent's origin is the centre of the volume, so its floor lies half the height below;
    // for a volume 4 m high that is y = -2.
    const Vector3 floor{0.0f, -volume.size.y * 0.5f, 0.0f};
    // Created for the first gate and shared by the later ones. The post colour goes into the mesh
    // instead, which lets blue checkpoint gates and grey finish gates use the same material.
    static const std::shared_ptr<host::Material> frame = [] {
        auto m = host::Material::Create("Gate frame");
        m->SetFloat("gloss", 0.4f);
        return m;
    }();
    AddMeshChild(parent, content::GateMesh(volume.size.x, height, posts), floor, Vector3::One(), frame);
    host::GameObject& cloth =
        AddMeshChild(parent, content::GateBannerMesh(volume.size.x, height), floor, Vector3::One(), banner);
    cloth.SetName("Banner");
}

std::shared_ptr<host::Material> BannerMaterial(const char* name, content::SurfaceFinish finish, host::Color tint)
{
    auto material = host::Material::Create(name);
    material->SetMainTexture(content::SurfaceTexture(finish));
    material->SetMainColor(tint);
    return material;
}

// One material serves all checkpoint gates, across levels as well, so a change made to it at run
// time shows on every one of them. FinishBanner and CoinMaterial work the same way.
const std::shared_ptr<host::Material>& CheckpointBanner()
{
    static const std::shared_ptr<host::Material> material =
        BannerMaterial("Checkpoint banner", content::SurfaceFinish::Checker, {0.3f, 0.75f, 1.0f, 1.0f});
    return material;
}

const std::shared_ptr<host::Material>& FinishBanner()
{
    static const std::shared_ptr<host::Material> material =
        BannerMaterial("Finish banner", content::SurfaceFinish::Checker, host::Color::White());
    return material;
}

const std::shared_ptr<host::Material>& CoinMaterial()
{
    static const std::shared_ptr<host::Material> material = [] {
        auto m = host::Material::Create("Coin");
        m->SetFloat("gloss", 0.9f);
        // A little light of its own, so a coin in shadow still reads as gold.
        m->SetColor("glow", {0.22f, 0.15f, 0.02f, 1.0f});
        return m;
    }();
    return material;
}

// Builds a ramp as one tilted slab. The prop's position is the middle of the foot edge, size.y is
// the rise, size.z the horizontal run and size.x the width. The centre is found by going halfway
// along the driving surface in the prop's own frame, then half the slab thickness down along the
// slab's tilted axis.
void BuildRamp(host::GameObject& group, const game::LevelProp& prop, const std::string& surface)
{
    const float rise = prop.size.y;
    const float run = prop.size.z;
    // The slab is as long as the slope, not the run: a rise of 3 m over a run of 4 m gives a slab
    // 5 m long, pitched about 36.9 degrees.
    const float slope = std::sqrt(rise * rise + run * run);
    const float pitch = std::atan2(rise, run) * host::Mathf::Rad2Deg;
    const Quaternion base = Quaternion::Euler(prop.rotation);
    // A negative turn about x raises the slab's forward edge (docs/conventions.md).
    const Quaternion slab = base * Quaternion::Euler(-pitch, 0.0f, 0.0f);
    // The driving surface runs from the foot edge on the ground to the top edge; the slab hangs
    // below it so the foot has no lip.
    const Vector3 center = prop.position + base * Vector3{0.0f, rise * 0.5f, run * 0.5f} +
                           slab * Vector3{0.0f, -kRampThickness * 0.5f, 0.0f};
    host::GameObject& object = Placed(group, prop.name, center, slab);
    SolidBox(object, {}, {prop.size.x, kRampThickness, slope}, surface, content::SurfaceFinish::MetalPlate);
}

// Builds a full circle of flat slabs standing on the prop's position, which is the lowest point of
// the driving surface. Here size.x is the width, size.y the inner radius and size.z the slab
// thickness, so the outside of the loop reaches below the position by that thickness.
void BuildLoop(host::GameObject& group, const game::LevelProp& prop, const std::string& surface)
{
    host::GameObject& loop = Placed(group, prop.name, prop.position, Quaternion::Euler(prop.rotation));
    const float radius = prop.size.y;
    const float thickness = prop.size.z;
    const int n = prop.segments;
    // Each slab takes its share of the inner circumference plus five percent, which covers the
    // joints between the flat pieces. With a radius of 5 m and 20 segments the share is about 1.57
    // m and the slab about 1.65 m.
    const float length = 2.0f * host::Mathf::PI * radius / static_cast<float>(n) * 1.05f; // slight overlap
    for (int k = 0; k < n; ++k)
    {
        // Theta starts at the bottom and climbs on the forward side. At a quarter turn outward is
        // {0, 0, 1}, so the slab stands ahead of the loop's centre at the height of the radius.
        const float theta = 2.0f * host::Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
        const Vector3 outward{0.0f, -std::cos(theta), std::sin(theta)};
        // Pushed out by half the thickness so that the slab's inner face, the one driven on,
        // touches the radius. For the first slab this gives y = -thickness / 2, with its top level
        // with the prop's position.
        const Vector3 center = Vector3{0.0f, radius, 0.0f} + outward * (radius + thickness * 0.5f);
        // The turn matches theta, so each slab's upper face points at the loop's centre. Changing
        // the sign here without changing outward would tilt the slabs out of the circle.
        host::GameObject& slab = Placed(loop, prop.name + " " + std::to_string(k), center,
                                        Quaternion::Euler(-theta * host::Mathf::Rad2Deg, 0.0f, 0.0f));
        SolidBox(slab, {}, {prop.size.x, thickness, length}, surface);
    }
}

// The deck is centred on the prop's position, so its driving surface lies half of size.y above
// that point. The rails are children of the bridge and follow its rotation.
void BuildBridge(host::GameObject& group, const game::LevelProp& prop, const std::string& surface)
{
    host::GameObject& bridge = Placed(group, prop.name, prop.position, Quaternion::Euler(prop.rotation));
    SolidBox(bridge, {}, prop.size, surface, content::SurfaceFinish::Planks);
    // Set in by half a rail's width so the rail's outer face is flush with the deck's edge: a deck
    // 6 m wide puts the rails at x = -2.85 and 2.85. The height below rests them on top of the
    // deck in the same way.
    const float railX = prop.size.x * 0.5f - kRailWidth * 0.5f;
    const float railY = prop.size.y * 0.5f + kRailHeight * 0.5f;
    for (float side : {-1.0f, 1.0f})
    {
        host::GameObject& rail = Placed(bridge, side < 0.0f ? "RailLeft" : "RailRight",
                                        {side * railX, railY, 0.0f}, Quaternion::Identity());
        SolidBox(rail, {}, {kRailWidth, kRailHeight, prop.size.z}, "concrete", content::SurfaceFinish::Kerb);
    }
}

// Turns one prop into objects under group. What size means depends on the kind: full box
// dimensions for blocks, bridges and platforms, but rise and run for a ramp, and radius and
// thickness for a loop.
void BuildProp(host::GameObject& group, const game::LevelProp& prop, const std::string& groundSurface)
{
    const std::string& surface = prop.surface.empty() ? groundSurface : prop.surface;
    // There is no default case, so a new kind builds nothing until it gets a case here.
    switch (prop.kind)
    {
    case game::PropKind::Block:
        SolidBox(Placed(group, prop.name, prop.position, Quaternion::Euler(prop.rotation)), {}, prop.size,
                 surface);
        break;
    case game::PropKind::Ramp:
        BuildRamp(group, prop, surface);
        break;
    case game::PropKind::Loop:
        BuildLoop(group, prop, surface);
        break;
    case game::PropKind::Bridge:
        BuildBridge(group, prop, surface);
        break;
    case game::PropKind::Platform:
    {
        host::GameObject& platform =
            Placed(group, prop.name, prop.position, Quaternion::Euler(prop.rotation));
        // This is the only prop kind that moves during play, so it alone gets a kinematic body
        // along with its collider.
        AddKinematicBody(platform);
        SolidBox(platform, {}, prop.size, surface);
        auto& mover = platform.AddComponent<MovingPlatform>();
        // The same position the platform was placed at, so the mover's starting point and the
        // built pose agree. Change both together.
        mover.start = prop.position;
        mover.travel = prop.travel;
        mover.period = prop.period;
        break;
    }
    }
}

// The object's origin is the centre of the box, so children are given relative to that centre and
// turn with the volume. The name is passed separately because the finish uses a fixed one whatever
// its box is called.
host::GameObject& Volume(host::GameObject& parent, const game::LevelBox& box, const std::string& name)
{
    host::GameObject& object = Placed(parent, name, box.position, Quaternion::Euler(box.rotation));
    AddTriggerBox(object, box.size);
    return object;
}

void AddCheckpointSound(host::GameObject& checkpoint)
{
    auto& sound = checkpoint.AddComponent<host::AudioSource>();
    // Off, so the chime does not play merely because the mission object is switched on.
    sound.playOnAwake = false;
    sound.clip = content::Sounds(checkpoint.GetWorld()).checkpoint;
}
} // namespace

// Pads to two digits: 8 gives "Level08" and 12 gives "Level12". The buffer holds any non-negative
// int, since five letters, at most ten digits and the terminator make exactly 16.
std::string LevelObjectName(int level)
{
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", level);
    return name;
}

// Makes two root objects. The start marker stays outside the mission, so it remains active while
// the mission is switched off. Everything else hangs under the mission in one group per kind, and
// switching that one object turns the whole level on or off.
Level BuildLevelContent(host::World& world, const game::LevelDefinition& level,
                        const std::string& groundSurface)
{
    const std::string name = LevelObjectName(level.level);
    // The marker is a root object: its local rotation (the spawn orientation) is its world rotation.
    host::GameObject& marker = world.CreateObject(name + " Start");
    marker.GetTransform().SetLocalPositionAndRotation(level.startPosition,
                                                      Quaternion::Euler(level.startRotation));

    host::GameObject& mission = world.CreateObject(name);
    // Done before any child is added, so the props, triggers and sounds below are all created
    // under an inactive parent.
    mission.SetActive(false); // switched on by the session controller when this level starts

    host::GameObject& props = Child(mission, "Props");
    for (const game::LevelProp& prop : level.props)
        BuildProp(props, prop, groundSurface);

    // A surface box's name does double duty: it names the object and also selects the collider
    // material and the finish, so renaming one changes how it drives and looks.
    host::GameObject& surfaces = Child(mission, "Surfaces");
    for (const game::LevelBox& surface : level.surfaces)
        SolidBox(Placed(surfaces, surface.name, surface.position, Quaternion::Euler(surface.rotation)), {},
                 surface.size, surface.name);

    host::GameObject& checkpoints = Child(mission, "Checkpoints");
    for (const game::LevelCheckpoint& cp : level.checkpoints)
    {
        // The reset point and the gate are children of the volume, so cp.resetPoint is measured
        // from the centre of the volume and turns with it, not from the level's origin.
        host::GameObject& object = Volume(checkpoints, cp.volume, cp.volume.name);
        Placed(object, "ResetPoint", cp.resetPoint, Quaternion::Identity()); // first child: the reset point
        object.AddComponent<CheckPointDetect>();
        AddCheckpointSound(object);
        Gate(object, cp.volume, {0.15f, 0.55f, 0.85f, 1.0f}, CheckpointBanner());
    }

    host::GameObject& coins = Child(mission, "Coins");
    for (std::size_t i = 0; i < level.coins.size(); ++i)
    {
        host::GameObject& coin =
            Placed(coins, "Coin" + std::to_string(i), level.coins[i], Quaternion::Identity());
        coin.SetTag("coin");
        AddTriggerBox(coin, {kCoinSize, kCoinSize, kCoinSize});
        coin.AddComponent<Detection>();
        // The visible disc is a child, so the spinner turns only the disc and the trigger box on
        // the coin stays still. The index sets the first angle: 0, 37, 74 degrees and so on, which
        // at 150 degrees a second puts neighbours about a quarter of a second apart.
        host::GameObject& disc = AddMeshChild(coin, content::CoinMesh(), {}, Vector3::One() * 0.8f, CoinMaterial());
        // Neighbouring coins turn out of step, so a row of them glints one after another.
        disc.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 37.0f * static_cast<float>(i), 0.0f));
        disc.AddComponent<Spinner>().degreesPerSecond = 150.0f;
    }

    // Fail zones, the finish and coins all carry the same Detection component, so the names and
    // the coin tag given here are what tell them apart.
    host::GameObject& failZones = Child(mission, "FailZones");
    for (const game::LevelBox& zone : level.failZones)
        Volume(failZones, zone, zone.name).AddComponent<Detection>();

    host::GameObject& finish = Volume(mission, level.finish, "Finish");
    finish.AddComponent<Detection>();
    Gate(finish, level.finish, {0.9f, 0.9f, 0.9f, 1.0f}, FinishBanner());
    // The start line gets the same checker gate, just ahead of where the car waits.
    host::GameObject& start = Placed(mission, "StartGate",
                                     level.startPosition + Quaternion::Euler(level.startRotation) * Vector3{0.0f, 0.0f, 4.0f},
                                     Quaternion::Euler(level.startRotation));
    // Gate reads only the size of this box: 10 m wide, and the 1 m height is raised to a 3 m gate
    // whose floor is half a metre below the start position. The object is made with Placed, not
    // Volume, so it has no trigger.
    Gate(start, {"StartGate", {}, {}, {10.0f, 1.0f, 1.0f}}, {0.9f, 0.9f, 0.9f, 1.0f}, FinishBanner());

    host::GameObject& cameraZones = Child(mission, "CameraZones");
    for (const game::LevelBox& zone : level.cameraZones)
        Volume(cameraZones, zone, zone.name).AddComponent<CamChanger>();

    // The record refers to both objects by handle; the world keeps owning them.
    return Level{marker.GetHandle(), mission.GetHandle()};
}

} // namespace scenes
