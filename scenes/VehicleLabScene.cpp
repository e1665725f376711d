// VehicleLabScene: the vehicle lab's course, vehicles, HUD and demo menu.
#include "scenes/VehicleLabScene.h"

#include "game/SceneMusic.h"

#include "scenes/FamilyChaseCamera.h"
#include "scenes/MeshObjects.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/PrimitiveMeshes.h"
#include "scenes/SceneMaterials.h"
#include "scenes/UiBuilders.h"
#include "scenes/VehicleLabLook.h"
#include "scenes/VehicleLabMenu.h"

#include "game/AssetPaths.h"
#include "game/ProgressStore.h"

#include "vehicle2/CameraControl.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/PerformanceStats.h"
#include "vehicle2/StuntManager.h"
#include "vehicle2/TimeMaster.h"
#include "vehicle2/VehicleDamage.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleMenu.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/VehicleWaypoint.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Light.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderSettings.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

#include <cmath>

namespace scenes
{
namespace
{
using host::Vector3;
using L = VehicleLabLayout;

// A box of the course; drivable ones (ramps, the half-pipe, the bridge) on the drive-surface layer the
// chase camera sees through, the rest (the barrier) blocking its view.
void Slab(host::World& world, const std::string& name, Vector3 position, Vector3 euler, Vector3 size, host::Color colour,
          bool drivable = true)
{
    host::GameObject& o = world.CreateObject(name);
    if (drivable)
        o.SetLayer(GlobalControl::kDriveSurfaceLayer);
    o.GetTransform().SetPositionAndRotation(position, host::Quaternion::Euler(euler));
    // The solid box and the drawn box get the same centre and size, so what is seen is what is
    // hit.
    AddSolidBox(o, Vector3::Zero(), size);
    // The material is named after the first word, so "Ramp A" and "Ramp B" both use "Lab Ramp". A
    // name without a space, such as "Barrier", is taken whole. Slabs sharing a first word are
    // given the same colour.
    AddBoxMesh(o, Vector3::Zero(), size, SharedMaterial("Lab " + name.substr(0, name.find(' ')), colour));
}

// Lays out everything solid in the lab. Slabs have no rigid body and stay put; the crates get one
// and can be knocked about.
void BuildCourse(host::World& world)
{
    // The ground is a triangle mesh, as the crowd's course must be.
    host::GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(GlobalControl::kDriveSurfaceLayer);
    // A flat grid at height 0, with 40 cells of 15 units along each side.
    ground.AddComponent<host::MeshCollider>().SetSharedMesh(host::CollisionMesh::Grid(600.0f, 600.0f, 40, 40, [](float, float) { return 0.0f; }));
    // Drawn only, as the mesh above does the colliding. It is 0.1 thick and centred at -0.05, so
    // its top lies exactly at the collider's height.
    AddBoxMesh(ground, {0.0f, -0.05f, 0.0f}, {600.0f, 0.1f, 600.0f}, SharedMaterial("Lab ground", {0.36f, 0.42f, 0.33f, 1.0f}));
    // Jump ramps inside the ring.
    Slab(world, "Ramp A", {-30.0f, 0.9f, 0.0f}, {-12.0f, 90.0f, 0.0f}, {8.0f, 0.5f, 10.0f}, {0.6f, 0.5f, 0.3f, 1.0f});
    // Steeper than Ramp A and turned the other way. Half of its length spans about 1.71 in height
    // at 20 degrees, so with the centre at 1.6 the middle of the low end sits just under the
    // ground and the high end about 3.3 up. Changing the angle means changing the height too.
    Slab(world, "Ramp B", {30.0f, 1.6f, 0.0f}, {-20.0f, -90.0f, 0.0f}, {8.0f, 0.5f, 10.0f}, {0.6f, 0.5f, 0.3f, 1.0f});
    // A half-pipe across the course: slabs round a quarter circle on each side of a flat floor.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 6; ++i)
        {
            // Takes the middle of each 15 degree step: 7.5, 22.5 and so on up to 82.5.
            const float a = (static_cast<float>(i) + 0.5f) * 15.0f * host::Mathf::Deg2Rad; // 0..90 degrees
            const float r = 8.0f;
            // Each curve starts at x = 4 from the centre line, on its own side. The first slab is
            // centred near x 5.04, y 0.07 and the last near x 11.93, y 6.96, each rolled by its
            // own angle to lie along the curve. An arc step is about 2.09 long, so slabs 2.2 wide
            // overlap slightly and leave no gap for a wheel.
            Slab(world, "Pipe " + std::to_string(side) + std::to_string(i),
                 {static_cast<float>(side) * (4.0f + r * std::sin(a)), r - r * std::cos(a), 240.0f},
                 {0.0f, 0.0f, static_cast<float>(side) * (static_cast<float>(i) + 0.5f) * 15.0f}, {2.2f, 0.4f, 30.0f},
                 {0.55f, 0.55f, 0.6f, 1.0f});
        }
    // The floor is 8 wide and so reaches x = -4 and 4, where the two curves begin.
    Slab(world, "Pipe floor", {0.0f, 0.1f, 240.0f}, {0.0f, 0.0f, 0.0f}, {8.0f, 0.2f, 30.0f}, {0.55f, 0.55f, 0.6f, 1.0f});
    // A narrow bridge with ramps at both ends, beyond the ring.
    Slab(world, "Bridge deck", {-250.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {2.6f, 0.4f, 40.0f}, {0.5f, 0.35f, 0.25f, 1.0f});
    // At 8.6 degrees a ramp 20 long rises about 3, so centred at 1.5 it runs from the ground to
    // the height of the deck. Its upper end lies near z 17.9, inside the deck's end at 20, which
    // closes the joint. The other ramp mirrors both position and tilt.
    Slab(world, "Bridge ramp 1", {-250.0f, 1.5f, 27.8f}, {8.6f, 0.0f, 0.0f}, {2.6f, 0.4f, 20.0f}, {0.5f, 0.35f, 0.25f, 1.0f});
    Slab(world, "Bridge ramp 2", {-250.0f, 1.5f, -27.8f}, {-8.6f, 0.0f, 0.0f}, {2.6f, 0.4f, 20.0f}, {0.5f, 0.35f, 0.25f, 1.0f});
    // Breakable obstacles: a wall of light crates that scatter when driven through.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
        {
            host::GameObject& crate = world.CreateObject("Crate");
            // Rows are centred at heights 0.5, 1.5 and 2.5, so the unit cubes rest on each other.
            // Columns run from z 27.9 to 32.1 with 0.05 between them, which keeps neighbours from
            // starting in contact.
            crate.GetTransform().SetPosition({0.0f, 0.5f + static_cast<float>(row), 30.0f + static_cast<float>(col) * 1.05f - 2.1f});
            AddSolidBox(crate, Vector3::Zero(), {1.0f, 1.0f, 1.0f});
            crate.AddComponent<host::Rigidbody>().SetMass(30.0f);
            AddBoxMesh(crate, Vector3::Zero(), {1.0f, 1.0f, 1.0f}, SharedMaterial("Lab crate", {0.7f, 0.55f, 0.3f, 1.0f}));
        }
    // A concrete barrier behind the crates: what a crash test is driven into.
    Slab(world, "Barrier", {0.0f, 1.0f, 75.0f}, {0.0f, 0.0f, 0.0f}, {8.0f, 2.0f, 1.0f}, {0.6f, 0.6f, 0.62f, 1.0f}, false);
}

// Builds the closed ring of markers and returns their handles in driving order. It takes two
// passes, because a marker can be linked only once its successor exists.
std::vector<host::Handle<host::GameObject>> BuildWaypointRing(host::World& world)
{
    std::vector<host::Handle<host::GameObject>> ring;
    std::vector<VehicleWaypoint*> points;
    for (int i = 0; i < L::kRingPoints; ++i)
    {
        // Steps of 30 degrees: marker 0 is at x 90, marker 3 at z 60, and marker 9 at z -60, where
        // the player starts.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(L::kRingPoints);
        host::GameObject& o = world.CreateObject("Waypoint " + std::to_string(i));
        o.GetTransform().SetPosition({std::cos(a) * L::kRingRadiusX, 0.5f, std::sin(a) * L::kRingRadiusZ});
        VehicleWaypoint& w = o.AddComponent<VehicleWaypoint>();
        // Neighbouring markers are more than 30 apart, so these circles do not overlap.
        w.radius = 14.0f;
        // The post is drawn but gets no solid box, so vehicles can drive through it.
        AddBoxMesh(o, {0.0f, 1.0f, 0.0f}, {0.3f, 2.0f, 0.3f}, SharedMaterial("Lab marker", {1.0f, 0.6f, 0.1f, 1.0f}));
        points.push_back(&w);
        ring.push_back(o.GetHandle());
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i]->nextPoint = host::Handle<VehicleWaypoint>(points[(i + 1) % points.size()]);
    return ring;
}

// Creates the scene-wide components the vehicles depend on, and fills them in part from the stunt
// file.
void BuildSettings(host::World& world)
{
    host::GameObject& o = world.CreateObject("Vehicle Settings");
    GlobalControl& g = o.AddComponent<GlobalControl>();
    g.tireFadeTime = 20.0f;
    o.AddComponent<GroundSurfaceMaster>().surfaceTypes.push_back(GroundSurface{});
    std::string error;
    // A stunt file that cannot be read is logged and not fatal: no StuntManager is added, and the
    // tire mark values keep their defaults.
    if (std::optional<StuntSettingsFile> stunts = LoadStuntSettings(game::AssetsRoot() / "vehicles2" / "stunts.json", error))
    {
        StuntManager& m = o.AddComponent<StuntManager>();
        m.driftScoreRate = stunts->driftScoreRate;
        m.driftConnectDelay = stunts->driftConnectDelay;
        m.driftBoostAdd = stunts->driftBoostAdd;
        m.jumpScoreRate = stunts->jumpScoreRate;
        m.jumpBoostAdd = stunts->jumpBoostAdd;
        // Just this list is moved out, so the tire mark fields can still be read below.
        m.stunts = std::move(stunts->stunts);
        g.tireMarkLength = stunts->tireMarkLength;
        g.tireMarkGap = stunts->tireMarkGap;
        g.tireMarkHeight = stunts->tireMarkHeight;
    }
    else
        host::LogError(error);
    world.CreateObject("Time").AddComponent<TimeMaster>().destroyOnLoad = true;
}
} // namespace

// Builds the path from LabVehicleFile, so an unknown kind loads the car. Callers must test the
// result before using it.
std::optional<VehicleFile> LoadLabVehicle(int kind)
{
    std::string error;
    std::optional<VehicleFile> f = LoadVehicleFile(game::AssetsRoot() / "vehicles2" / (std::string(LabVehicleFile(kind)) + ".json"), error);
    if (!f)
        host::LogError(error);
    return f;
}

// Finds the parts by the names in the vehicle file and skips those the built object lacks, so the
// same code dresses cars, trailers and hovercraft. The file must be the one the object was built
// from, or the names will not match.
void DressLabVehicle(host::GameObject& root, const VehicleFile& file, host::Color paint, bool ownMaterials)
{
    // The name holds the file's name and the red share in percent, so a red of 0.5 adds "50".
    // Green and blue are not part of it: another paint for the same vehicle needs a different red
    // to get a name of its own.
    const auto body = SharedMaterial(file.name + " lab paint " + std::to_string(static_cast<int>(paint.r * 100.0f)), paint);
    if (host::GameObject* parts = root.FindChild("Body"))
        for (const VehicleBodyPart& part : file.parts)
            if (host::GameObject* o = parts->FindChild(part.name))
            {
                // A part with a shell only needs a renderer on the mesh it already has. Without
                // one, a plain box of the part's size stands in.
                if (host::GameObject* shell = o->FindChild("Shell"))
                    shell->AddComponent<host::MeshRenderer>().SetSharedMaterial(body); // the dented mesh itself
                else
                    AddBoxMesh(*o, Vector3::Zero(), part.size, body);
            }
    DressWheelsAndLinkage(root, file, ownMaterials);
    if (host::GameObject* units = root.FindChild("Hover"))
        for (const VehicleHoverUnitData& u : file.hoverDrive.units)
            if (host::GameObject* pod = units->FindChild(u.name + "/Pod"))
                AddBoxMesh(*pod, Vector3::Zero(), {0.7f, 0.3f, 0.5f}, SharedMaterial("Hover pod", {0.2f, 0.8f, 0.9f, 1.0f}));
}

// Builds the course, camera, settings and HUD first and the vehicles last, because spawning uses
// the start point and HUD handles set on the way. The result is null when the vehicle's file could
// not be loaded.
host::GameObject* BuildVehicleLab(host::World& world, int vehicleKind, int crowd)
{
    host::RenderSettings::ResetToDefaults(); // daylight, whatever the scene before left
    BuildCourse(world);
    host::GameObject& sunObject = world.CreateObject("Directional Light");
    sunObject.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    host::Light& sun = sunObject.AddComponent<host::Light>();
    // The same value ToggleNight writes when day returns; if the two differ, one night changes the
    // daylight.
    sun.intensity = 1.1f;
    CameraControl& cam = AddFamilyChaseCamera(world, 2.2f, 7.0f).rig;
    // The lab's music loop starts with the scene's music component, not by itself.
    host::GameObject& music = world.CreateObject("Music");
    music.AddComponent<host::AudioSource>().playOnAwake = false;
    music.AddComponent<game::SceneMusic>().loopName = "lab";
    // Has to come before the first vehicle, so that the shared settings exist when it is built.
    BuildSettings(world);

    host::GameObject& canvas = MakeCanvas(world, "Canvas", 0);
    host::Text& speed = MakeText(canvas, "Speed", "0 MPH", {{0.0f, 1.0f}, {150.0f, -40.0f}, {260.0f, 50.0f}}, 32);
    host::Text& gear = MakeText(canvas, "Gear", "", {{0.0f, 1.0f}, {150.0f, -90.0f}, {260.0f, 40.0f}}, 26);
    host::Text& stunt = MakeText(canvas, "Stunt", "", {{0.5f, 1.0f}, {0.0f, -60.0f}, {900.0f, 60.0f}}, 36, {1.0f, 0.85f, 0.2f, 1.0f});
    host::Text& score = MakeText(canvas, "Score", "Score: 0", {{1.0f, 1.0f}, {-150.0f, -40.0f}, {280.0f, 50.0f}}, 28);
    // The text shown until the first Update of the lab menu writes the real preset.
    host::Text& preset = MakeText(canvas, "PresetText", "Preset: Normal", {{1.0f, 1.0f}, {-150.0f, -90.0f}, {280.0f, 40.0f}}, 24);
    host::Text& status = MakeText(canvas, "LabStatus", "", {{0.5f, 0.0f}, {0.0f, 30.0f}, {900.0f, 40.0f}}, 22);
    host::Text& fps = MakeText(canvas, "Fps", "FPS: 0", {{1.0f, 0.0f}, {-90.0f, 30.0f}, {160.0f, 40.0f}}, 20);
    host::GameObject& rpmObject = canvas.GetWorld().CreateObject("RpmMeter", &canvas);
    host::PlaceRect(rpmObject, {{0.0f, 1.0f}, {370.0f, -90.0f}, {160.0f, 16.0f}});
    host::Slider& rpm = rpmObject.AddComponent<host::Slider>();
    host::GameObject& boostObject = canvas.GetWorld().CreateObject("BoostMeter", &canvas);
    host::PlaceRect(boostObject, {{0.0f, 1.0f}, {370.0f, -120.0f}, {160.0f, 16.0f}});
    host::Slider& boost = boostObject.AddComponent<host::Slider>();
    MakeText(canvas, "BoostLabel", "Boost", {{0.0f, 1.0f}, {370.0f, -140.0f}, {160.0f, 24.0f}}, 18);

    host::GameObject& menuObject = world.CreateObject("Vehicle Menu");
    VehicleMenu& hud = menuObject.AddComponent<VehicleMenu>();
    hud.cam = host::Handle<CameraControl>(&cam);
    hud.speedText = host::Handle<host::Text>(&speed);
    hud.gearText = host::Handle<host::Text>(&gear);
    hud.stuntText = host::Handle<host::Text>(&stunt);
    hud.scoreText = host::Handle<host::Text>(&score);
    hud.rpmMeter = host::Handle<host::Slider>(&rpm);
    hud.boostMeter = host::Handle<host::Slider>(&boost);
    PerformanceStats& stats = menuObject.AddComponent<PerformanceStats>();
    stats.fpsText = host::Handle<host::Text>(&fps);
    VehicleLabMenu& lab = menuObject.AddComponent<VehicleLabMenu>();
    // The lab menu holds the HUD component so that each newly spawned vehicle can be handed to it.
    lab.hud = host::Handle<VehicleMenu>(&hud);
    lab.sun = host::Handle<host::Light>(&sun);
    lab.presetText = host::Handle<host::Text>(&preset);
    lab.statusText = host::Handle<host::Text>(&status);
    lab.waypoints = BuildWaypointRing(world);
    // On the ring's edge at x = 0, a little above the ground. It is used only while there is no
    // vehicle to replace.
    lab.start = {0.0f, 0.3f, L::kStartZ};

    // The demo menu: a column of buttons down the left edge.
    struct Entry
    {
        const char* name;
        const char* caption;
        // A pointer to a member function without parameters, so an action that needs an argument
        // cannot go in the table.
        void (VehicleLabMenu::*action)();
    };
    // The order here is the order on screen, from top to bottom.
    const Entry entries[] = {{"LabSpawn", "Next vehicle", &VehicleLabMenu::SpawnNext},
                             {"LabFlip", "Flip back", &VehicleLabMenu::FlipBack},
                             {"LabReset", "Reset", &VehicleLabMenu::ResetVehicle},
                             {"LabPause", "Pause", &VehicleLabMenu::TogglePause},
                             {"LabPreset", "Preset", &VehicleLabMenu::NextPreset},
                             {"LabLights", "Lights", &VehicleLabMenu::ToggleLights},
                             {"LabNight", "Night", &VehicleLabMenu::ToggleNight},
                             {"LabChaser", "Spawn chaser", &VehicleLabMenu::SpawnChaser}};
    // Buttons are 52 high and 60 apart, leaving gaps of 8. Eight entries run from -170 down to
    // -590, and y ends at -650 for the crowd button below.
    float y = -170.0f;
    for (const Entry& e : entries)
    {
        // The action is copied into the lambda, because the table is gone by the time a button is
        // pressed. The lab is held by reference and must live as long as the buttons.
        MakeButton(canvas, e.name, e.caption, {{0.0f, 1.0f}, {110.0f, y}, {200.0f, 52.0f}}, [&lab, a = e.action] { (lab.*a)(); });
        y -= 60.0f;
    }
    // Kept out of the table because SpawnCrowd takes a count. It works as a switch: any existing
    // crowd is cleared, otherwise 50 vehicles are spawned.
    MakeButton(canvas, "LabCrowd", "Crowd x50", {{0.0f, 1.0f}, {110.0f, y}, {200.0f, 52.0f}},
               [&lab] { lab.SpawnCrowd(lab.CrowdCount() > 0 ? 0 : 50); });

    // Must follow the wiring above: it reads the start point and makes the HUD follow the new
    // vehicle.
    lab.SpawnPlayer(vehicleKind);
    if (crowd > 0)
        lab.SpawnCrowd(crowd);
    return lab.player.Get();
}

void BuildVehicleLabScene(host::World& world)
{
    // With nothing stored, both values default to 0: the car and no crowd.
    BuildVehicleLab(world, game::ProgressStore::GetInt("CarSelected", 0), game::ProgressStore::GetInt("LabCrowd", 0));
}

} // namespace scenes
