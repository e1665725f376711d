/*
 * Builds one car from a JSON car file in a private world with its own physics scene and input rig,
 * then reports its wheels in car space. The constructor makes this instance's rig the global input
 * and the destructor puts the earlier one back, so overlapping instances must be destroyed in
 * reverse order of creation. Build sets the root and controller pointers that the accessors and
 * WheelShapes dereference, so use those only after it returns true.
 */
#include "ToolCar.h"

#include "game/data/CarFile.h"
#include "host/core/Transform.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/WheelCollider.h"
#include "host/ui/Input.h"
#include "scenes/CarTemplates.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

ToolCar::ToolCar() : m_world(std::make_unique<host::World>())
{
    m_world->AddSystem(&m_input);
    // Must be read before SetInput replaces it, or the destructor would reinstall this object's
    // own rig.
    m_previousInput = host::Input();
    host::SetInput(&m_input);
    m_physics = std::make_unique<host::PhysicsScene>(*m_world);
}

ToolCar::~ToolCar()
{
    // The physics scene goes first (its components then forget it), the world after it.
    m_world->RemoveSystem(&m_input);
    m_physics.reset();
    m_world.reset();
    host::SetInput(m_previousInput);
}

bool ToolCar::Build(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, bad JSON yields a discarded value. An unreadable file gives empty text
    // and ends the same way, so both report a missing index.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.contains("index") || !document["index"].is_number_integer())
    {
        error = path + ": index: missing";
        return false;
    }
    const std::optional<game::CarDefinition> car =
        game::LoadCarFile(path, document["index"].get<int>(), error);
    if (!car)
        return false;

    // 4 km of flat test ground: a mesh, whose ray casts stay exact at any size.
    m_world->CreateObject("Ground").AddComponent<host::MeshCollider>().SetSharedMesh(
        host::CollisionMesh::Grid(4000.0f, 4000.0f, 40, 40, [](float, float) { return 0.0f; }));

    host::GameObject& carTemplate = scenes::BuildCarTemplate(*m_world, nullptr, *car);
    m_root =
        &m_world->Instantiate(carTemplate, host::Vector3{0.0f, 0.1f, -1800.0f}, host::Quaternion::Identity());
    m_controller = m_root->GetComponent<Kestrel::VehicleController>();
    if (m_controller == nullptr)
    {
        error = path + ": the car got no vehicle controller";
        return false;
    }
    m_world->RunFrame(0.0f);
    return true;
}

host::GameObject& ToolCar::AddMarker(const std::string& name, host::Vector3 localPosition)
{
    host::GameObject& marker = m_world->CreateObject(name, m_root);
    marker.GetTransform().SetLocalPosition(localPosition);
    return marker;
}

std::vector<ToolCar::WheelShape> ToolCar::WheelShapes() const
{
    std::vector<WheelShape> shapes;
    // Wheels without a collider are skipped, so positions in the result can differ from those in
    // the controller's list: if the second of four has none, shapes[1] describes the third.
    for (const Kestrel::Wheel& wheel : m_controller->wheels)
        if (const host::WheelCollider* collider = wheel.physicsWheel.Get())
        {
            const host::Transform& object = collider->GetGameObject().GetTransform();
            shapes.push_back({collider->GetGameObject().Name(),
                              m_root->GetTransform().InverseTransformPoint(object.Position()),
                              collider->Radius()});
        }
    return shapes;
}
