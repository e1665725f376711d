#pragma once
// ToolCar: a car from a car file built in a headless world for the authoring tools: the root with
// its Rigidbody, one object per wheel collider (WheelColliders/<name>) with a placeholder visual
// wheel mesh (WheelMeshes/<name>) sized from the file, and a VehicleController configured from the
// "controller" section. Tool code; main thread only.

#include "CarFileDocument.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "vehicle/VehicleController.h"

#include <memory>
#include <string>
#include <vector>

namespace host
{
class PhysicsScene;
}

class ToolCar
{
public:
    struct WheelShape
    {
        std::string name;
        host::Vector3 position; // car-local (m)
        float radius = 0.0f;    // (m)
    };

    ToolCar(host::World& world, const CarFileDocument& document, const Kestrel::ControllerSettings& settings);
    ~ToolCar();

    [[nodiscard]] bool Build(std::string& error);
    Kestrel::VehicleController& Controller() { return *m_controller; }
    // A marker object under the root at a car-local point.
    host::GameObject& AddMarker(const std::string& name, host::Vector3 localPosition);
    // The wheel colliders as they are now, car-local.
    std::vector<WheelShape> WheelShapes() const;

private:
    host::World& m_world;
    const CarFileDocument& m_document;
    const Kestrel::ControllerSettings& m_settings;
    std::unique_ptr<host::PhysicsScene> m_physics;
    host::GameObject* m_root = nullptr;
    Kestrel::VehicleController* m_controller = nullptr;
};
