/*
 * Sets up a complete simulated world for each rig object, advances it frame by frame and takes it
 * down again. The constructor installs the rig's input globally and registers two scene builders,
 * which run only when a load call asks for their scene by name. The builders read their choices
 * from the rig's members, so a load call stores those first. Loading the course or adding a
 * vehicle ends with one frame, so that components have started before a test uses them.
 */
#include "FamilyRig.h"

#include "scenes/TestCourseScene.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"

#include "game/AssetPaths.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsScene.h"
#include "host/ui/Input.h"

#include <gtest/gtest.h>

namespace family_test
{

// A failed load is recorded without stopping the test, which goes on with a default, empty vehicle
// file.
VehicleFile LoadAsset(const std::string& name)
{
    std::string error;
    std::optional<VehicleFile> f =
        LoadVehicleFile(game::AssetsRoot() / "vehicles2" / (name + ".json"), error);
    EXPECT_TRUE(f.has_value()) << error;
    return f ? *f : VehicleFile{};
}

FamilyRig::FamilyRig()
    : m_world(std::make_unique<host::World>()), m_catalogue(std::make_unique<host::SceneCatalogue>())
{
    host::SetLogEchoLevel(host::LogLevel::Error);
    m_world->AddSystem(&m_input);
    // The input found here is remembered so that the destructor can put it back for whatever runs
    // next.
    m_previousInput = host::Input();
    host::SetInput(&m_input);
    m_physics = std::make_unique<host::PhysicsScene>(*m_world);
    (void)m_catalogue->Add(scenes::kTestCourseName, scenes::kTestCourseIndex,
                           [this](host::World& w) {
                               m_courseVehicle =
                                   scenes::BuildTestCourse(w, m_courseChoice, m_courseStart, m_courseYaw);
                           });
    (void)m_catalogue->Add(
        "Flat", 1,
        [this](host::World& w)
        {
            host::GameObject& ground = w.CreateObject("Ground");
            ground.GetTransform().SetRotation(host::Quaternion::Euler(-m_slope, 0.0f, 0.0f));
            auto& box = ground.AddComponent<host::BoxCollider>();
            box.SetSize({400.0f, 1.0f, 400.0f});
            // The box is 1 m thick, so a centre at -0.5 puts its top face through the origin, and
            // tilting the ground leaves the surface there at height 0.
            box.SetCenter({0.0f, -0.5f, 0.0f});
            host::GameObject& settings = w.CreateObject("Vehicle Settings");
            settings.AddComponent<GlobalControl>();
            settings.AddComponent<GroundSurfaceMaster>().surfaceTypes.push_back(GroundSurface{});
        });
    m_world->SetCatalogue(m_catalogue.get());
}

FamilyRig::~FamilyRig()
{
    // Objects go first, while input and physics still exist. Physics was built on the world and
    // goes before it, and the input system is removed by hand because it is a member of the rig.
    m_world->DestroyAllObjects();
    m_world->RemoveSystem(&m_input);
    m_physics.reset();
    m_world.reset();
    host::SetInput(m_previousInput);
}

host::GameObject& FamilyRig::LoadCourse(int vehicle)
{
    return LoadCourse(vehicle, {0.0f, 0.2f, scenes::TestCourseLayout::kStartZ}, 0.0f);
}

host::GameObject& FamilyRig::LoadCourse(int vehicle, host::Vector3 start, float yawDegrees)
{
    m_courseChoice = vehicle;
    m_courseStart = start;
    m_courseYaw = yawDegrees;
    // Cleared so that the check below cannot pass on the vehicle of an earlier load.
    m_courseVehicle = nullptr;
    EXPECT_TRUE(m_world->LoadSceneNow(scenes::kTestCourseName));
    EXPECT_NE(m_courseVehicle, nullptr);
    Step(); // starts run
    return *m_courseVehicle;
}

void FamilyRig::LoadFlat(float slopeDegrees)
{
    // The scene builder reads the slope during the load, so it must be set beforehand.
    m_slope = slopeDegrees;
    EXPECT_TRUE(m_world->LoadSceneNow("Flat"));
}

host::GameObject& FamilyRig::AddVehicle(const VehicleFile& file, host::Vector3 position, float yawDegrees,
                                        const VehicleFile* trailer)
{
    host::GameObject& root =
        BuildVehicle(*m_world, file, trailer, position, host::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    Step();
    return root;
}

VehicleParent& FamilyRig::Vp(host::GameObject& root)
{
    return *root.GetComponent<VehicleParent>();
}

void FamilyRig::Step(int steps)
{
    // Fifty of these frames make one simulated second.
    for (int i = 0; i < steps; ++i)
        m_world->RunFrame(0.02f);
}

} // namespace family_test
