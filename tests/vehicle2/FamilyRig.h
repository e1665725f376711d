#pragma once
// FamilyRig: a headless world for the second vehicle family's tests: input rig (installed as the
// game's input), physics, and either the real test course with one of its vehicles (the same scene
// builder the game uses) or a bare flat ground with the family's scene settings and a vehicle built
// from a vehicle file. Steps are frames of exactly one fixed step (0.02 s).

#include "host/core/World.h"
#include "host/ui/InputRig.h"

#include <memory>
#include <string>

namespace host
{
class GameObject;
class PhysicsScene;
class SceneCatalogue;
} // namespace host

class VehicleParent;
struct VehicleFile;

namespace family_test
{

// A vehicle file from assets/vehicles2, loaded or the test fails.
VehicleFile LoadAsset(const std::string& name);

class FamilyRig
{
public:
    FamilyRig();
    ~FamilyRig();

    host::World& World() { return *m_world; }
    host::PhysicsScene& Physics() { return *m_physics; }
    host::InputRig& Input() { return m_input; }

    // The test course with vehicle 0 car, 1 truck and trailer, 2 buggy; returns its root.
    host::GameObject& LoadCourse(int vehicle);
    host::GameObject& LoadCourse(int vehicle, host::Vector3 start, float yawDegrees);
    // A flat ground with the family's scene settings (no stunt catalogue unless given).
    void LoadFlat(float slopeDegrees = 0.0f);
    // A vehicle from a file on the current scene, active; with input from the rig.
    host::GameObject& AddVehicle(const VehicleFile& file, host::Vector3 position, float yawDegrees = 0.0f,
                                 const VehicleFile* trailer = nullptr);

    VehicleParent& Vp(host::GameObject& root);
    void Step(int steps = 1);
    void Simulate(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

private:
    host::InputRig m_input;
    host::InputRig* m_previousInput = nullptr;
    std::unique_ptr<host::World> m_world;
    std::unique_ptr<host::PhysicsScene> m_physics;
    std::unique_ptr<host::SceneCatalogue> m_catalogue;
    host::GameObject* m_courseVehicle = nullptr;
    int m_courseChoice = 0;
    host::Vector3 m_courseStart{0.0f, 0.2f, -60.0f};
    float m_courseYaw = 0.0f;
    float m_slope = 0.0f;
};

} // namespace family_test
