/*
 * Builds a small world around one car and advances it in fixed steps. The constructor installs the
 * rig's own input for the whole program, creates the physics and loads an empty scene, so objects
 * can be added straight afterwards; the destructor undoes this in a fixed order. AddCar takes the
 * bare car from AddCarBody, finds its wheels by path and configures the controller while the car
 * is inactive. Both leave the car in m_car, which CarRoot and CarBody dereference, so one of them
 * has to run first. Step then moves input, physics and components on together, frame by frame.
 */
#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "host/ui/Input.h"

namespace Kestrel::test
{

using host::Vector3;

namespace
{
// The order matters: index 0 and 1 are the front wheels, and even indices are on the left. The
// same names serve as path parts when AddCar looks the wheels up.
const char* const kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
}

VehicleTestRig::VehicleTestRig(std::string sceneName)
    : m_world(std::make_unique<host::World>()), m_catalogue(std::make_unique<host::SceneCatalogue>())
{
    host::SetLogEchoLevel(host::LogLevel::Error);
    m_world->AddSystem(&m_input); // first, so it latches before anything reads
    // Kept so that the destructor can put it back. Rigs may therefore overlap only if the newest
    // is destroyed first.
    m_previousInput = host::Input();
    host::SetInput(&m_input);
    m_physics = std::make_unique<host::PhysicsScene>(*m_world);
    // An empty scene of the given name, so the car's input sees the scene it expects.
    (void)m_catalogue->Add(sceneName, 1, [](host::World&) {});
    // Must come before the load, which finds the scene by name. The world gets a plain pointer
    // while the rig keeps ownership, so the catalogue has to outlive the world.
    m_world->SetCatalogue(m_catalogue.get());
    (void)m_world->LoadSceneNow(sceneName);
}

VehicleTestRig::~VehicleTestRig()
{
    // The physics scene goes first (its components then forget it), the world after it.
    m_world->RemoveSystem(&m_input);
    // The world must still exist here, as the physics scene was built on a reference to it.
    m_physics.reset();
    m_world.reset();
    // Restored last, so anything that reads input while the world is torn down still finds this
    // rig's.
    host::SetInput(m_previousInput);
}

void VehicleTestRig::AddGround(float slopeDegrees, float size)
{
    // A triangle mesh rather than one huge box: ray casts against a box kilometres wide lose their
    // precision in the engine, a mesh's triangles do not.
    host::GameObject& ground = m_world->CreateObject("Ground");
    // A negative pitch raises the +z side: at 15 degrees a point 100 m along the ground lies about
    // 26 m up.
    ground.GetTransform().SetRotation(host::Quaternion::Euler(-slopeDegrees, 0.0f, 0.0f));
    ground.AddComponent<host::MeshCollider>().SetSharedMesh(
        host::CollisionMesh::Grid(size, size, 40, 40, [](float, float) { return 0.0f; }));
}

// The object keeps its default transform, so the vertices of the mesh are world coordinates.
void VehicleTestRig::AddGroundMesh(std::shared_ptr<host::CollisionMesh> mesh)
{
    host::GameObject& ground = m_world->CreateObject("Level");
    ground.AddComponent<host::MeshCollider>().SetSharedMesh(std::move(mesh));
}

host::Rigidbody& VehicleTestRig::AddPlatform(float size)
{
    host::GameObject& platform = m_world->CreateObject("Platform");
    auto& box = platform.AddComponent<host::BoxCollider>();
    box.SetSize({size, 1.0f, size});
    // Half the height of 1 m below the origin, which puts the top face at the object's own y = 0.
    box.SetCenter({0.0f, -0.5f, 0.0f});
    auto& body = platform.AddComponent<host::Rigidbody>();
    body.SetMass(10000.0f);
    // A kinematic body follows MovePosition and is not pushed by the car standing on it.
    body.SetKinematic(true);
    return body;
}

host::GameObject& VehicleTestRig::AddCarBody(host::Vector3 position, const TestCarSpec& recipe,
                                             float yawDegrees, float pitchDegrees)
{
    host::GameObject& root = m_world->CreateObject("TestCar");
    root.SetActive(false); // completed first, then activated, as a spawned car template is
    root.SetLayer(11);
    root.GetTransform().SetPositionAndRotation(position,
                                               host::Quaternion::Euler(pitchDegrees, yawDegrees, 0.0f));
    auto& body = root.AddComponent<host::Rigidbody>();
    body.SetMass(recipe.mass);
    body.SetDrag(0.0f); // no body damping: top speed is what the drive curve allows
    body.SetAngularDrag(0.5f);

    host::GameObject& colliders = m_world->CreateObject("Colliders", &root);
    host::GameObject& chassis = m_world->CreateObject("Chassis", &colliders);
    chassis.SetLayer(11);
    auto& box = chassis.AddComponent<host::BoxCollider>();
    // With a height of 0.7 the box spans 0.28 to 0.98 m above the car's origin, so on level ground
    // the wheels carry the car and not the chassis.
    box.SetCenter({0.0f, 0.63f, 0.0f});
    box.SetSize({1.8f, 0.7f, 4.0f});

    host::GameObject& wheelColliders = m_world->CreateObject("WheelColliders", &root);
    host::GameObject& wheelMeshes = m_world->CreateObject("WheelMeshes", &root);
    for (int i = 0; i < 4; ++i)
    {
        const bool front = i < 2;
        // Index 2, the rear left wheel, gets x = -0.775 and z = -1.25 with the default recipe.
        const float x = i % 2 == 0 ? -recipe.halfTrack : recipe.halfTrack;
        const float z = front ? recipe.halfWheelbase : -recipe.halfWheelbase;
        host::GameObject& wheelObject = m_world->CreateObject(kWheelNames[i], &wheelColliders);
        wheelObject.SetLayer(11);
        wheelObject.GetTransform().SetLocalPosition({x, recipe.wheelY, z});
        auto& wheel = wheelObject.AddComponent<host::WheelCollider>();
        wheel.SetRadius(recipe.radius);
        wheel.SetSuspensionDistance(recipe.travel);
        host::SuspensionSpring spring;
        spring.spring = recipe.spring;
        spring.damper = recipe.damper;
        spring.targetPosition = 0.5f;
        wheel.SetSuspensionSpring(spring);
        host::GameObject& visual = m_world->CreateObject(kWheelNames[i], &wheelMeshes);
        // Half the travel below the collider, to match the spring's target of 0.5: 0.43 - 0.125 =
        // 0.305 m by default.
        visual.GetTransform().SetLocalPosition({x, recipe.wheelY - recipe.travel * 0.5f, z});
    }
    // A second car replaces the first one here, and CarRoot and CarBody then refer to the new one.
    m_car = &root;
    root.SetActive(true);
    return root;
}

VehicleController& VehicleTestRig::AddCar(const VehicleSettings& settings, host::Vector3 position,
                                          const TestCarSpec& recipe, float yawDegrees, float pitchDegrees)
{
    host::GameObject& root = AddCarBody(position, recipe, yawDegrees, pitchDegrees);
    std::vector<Wheel> wheels;
    for (int i = 0; i < 4; ++i)
    {
        const bool front = i < 2;
        host::GameObject* wheelObject = root.FindChild(std::string("WheelColliders/") + kWheelNames[i]);
        Wheel record;
        record.physicsWheel =
            host::Handle<host::WheelCollider>(wheelObject->GetComponent<host::WheelCollider>());
        record.wheelTransform = root.FindChild(std::string("WheelMeshes/") + kWheelNames[i])->GetHandle();
        record.steer = front;
        record.drive = front ? recipe.frontDrive : recipe.rearDrive;
        record.handbrake = !front;
        wheels.push_back(record);
    }
    // The controller activates when added to an active car: configure it on an inactive one.
    root.SetActive(false);
    VehicleController& controller = root.AddComponent<VehicleController>();
    // Assigns only the VehicleSettings base of the controller; its other members, such as the
    // wheels set next, are untouched.
    static_cast<VehicleSettings&>(controller) = settings;
    controller.wheels = wheels;
    root.SetActive(true);
    m_world->RunFrame(0.0f); // starts without stepping
    return controller;
}

host::Rigidbody& VehicleTestRig::CarBody()
{
    return *m_car->GetComponent<host::Rigidbody>();
}

// Each step is one whole frame of 0.02 s; zero or a negative count runs none.
void VehicleTestRig::Step(int steps)
{
    for (int i = 0; i < steps; ++i)
        m_world->RunFrame(0.02f);
}

} // namespace Kestrel::test
