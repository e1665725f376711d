#pragma once
// VehicleTestRig: a headless world with physics, level ground and a player car built in the same
// object tree the car builder makes (root with Rigidbody and box colliders, WheelColliders/<name>,
// WheelMeshes/<name>), for the vehicle scenario tests and the allocation test.

#include "host/core/World.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionListener.h"
#include "host/physics/CollisionMesh.h"
#include "host/ui/InputRig.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"

#include <memory>
#include <span>
#include <string>

namespace host
{
class PhysicsScene;
class Rigidbody;
} // namespace host

namespace Kestrel::test
{

// A car0-like chassis: mass, wheel layout and springs.
struct TestCarSpec
{
    float mass = 1100.0f;        // (kg)
    float halfTrack = 0.775f;    // (m)
    float halfWheelbase = 1.25f; // (m)
    float wheelY = 0.43f;        // wheel collider centre above the car origin (m)
    float radius = 0.33f;        // (m)
    float travel = 0.25f;        // (m)
    float spring = 28000.0f;     // (N/m)
    float damper = 2800.0f;      // (N*s/m)
    bool frontDrive = false;
    bool rearDrive = true;
};

// A collision of the car against static ground at point, approaching along -normal; hand
// collision to the controller's OnCollisionEnter as the physics scene would.
struct FakeCollision
{
    host::ContactPoint contact;
    host::Collision collision;

    FakeCollision(host::Vector3 point, host::Vector3 normal, host::Vector3 relativeVelocity)
    {
        contact.point = point;
        contact.normal = normal;
        collision.relativeVelocity = relativeVelocity;
        collision.contacts = std::span<const host::ContactPoint>(&contact, 1);
    }
    FakeCollision(const FakeCollision&) = delete; // collision points into contact
};

class VehicleTestRig
{
public:
    explicit VehicleTestRig(std::string sceneName = "TestScene");
    ~VehicleTestRig();

    host::World& World() { return *m_world; }
    host::PhysicsScene& Physics() { return *m_physics; }
    // Installed as the game's input for the rig's lifetime.
    host::InputRig& Input() { return m_input; }

    // A flat static ground through the origin, tilted by slopeDegrees about x (a car facing +z then
    // points uphill).
    void AddGround(float slopeDegrees = 0.0f, float size = 2000.0f);
    // Static level geometry from a triangle mesh (world space).
    void AddGroundMesh(std::shared_ptr<host::CollisionMesh> mesh);
    // A kinematic platform (top at y = 0, size metres square) and its body.
    host::Rigidbody& AddPlatform(float size = 20.0f);

    // Builds the car at position (the root's origin) turned by yaw and pitch (degrees), adds the
    // VehicleController with settings, and runs one frame so it activates.
    VehicleController& AddCar(const VehicleSettings& settings, host::Vector3 position = {0.0f, 0.05f, 0.0f},
                              const TestCarSpec& recipe = {}, float yawDegrees = 0.0f,
                              float pitchDegrees = 0.0f);
    // Only the physical car (body, colliders, WheelColliders/<name>, WheelMeshes/<name>), the tree the
    // car builder makes, without vehicle components; active.
    host::GameObject& AddCarBody(host::Vector3 position = {0.0f, 0.05f, 0.0f}, const TestCarSpec& recipe = {},
                                 float yawDegrees = 0.0f, float pitchDegrees = 0.0f);
    host::GameObject& CarRoot() { return *m_car; }
    host::Rigidbody& CarBody();

    // Advances game time by steps fixed steps of 0.02 s (one frame each).
    void Step(int steps = 1);
    void Simulate(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

private:
    host::InputRig m_input;
    host::InputRig* m_previousInput = nullptr;
    std::unique_ptr<host::World> m_world;
    std::unique_ptr<host::PhysicsScene> m_physics;
    std::unique_ptr<host::SceneCatalogue> m_catalogue;
    host::GameObject* m_car = nullptr;
};

} // namespace Kestrel::test
