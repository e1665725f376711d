#pragma once
// ToolCar: one car file built the way the game builds it (scenes::BuildCarTemplate) and placed in a
// headless world with physics and a large flat test ground, for the authoring tools and the drive
// figures. Tool code; main thread only.

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/ui/InputRig.h"
#include "vehicle/VehicleController.h"

#include <memory>
#include <string>
#include <vector>

class ToolCar
{
public:
    struct WheelShape
    {
        std::string name;
        host::Vector3 position; // car-local (m)
        float radius = 0.0f;    // (m)
    };

    ToolCar();
    ~ToolCar();

    // Loads the car file at path (its "index" names the car) and spawns it at the origin.
    [[nodiscard]] bool Build(const std::string& path, std::string& error);
    Kestrel::VehicleController& Controller() { return *m_controller; }
    host::GameObject& Root() { return *m_root; }
    host::InputRig& Input() { return m_input; }
    host::World& World() { return *m_world; }
    // A marker object under the root at a car-local point.
    host::GameObject& AddMarker(const std::string& name, host::Vector3 localPosition);
    // The wheel colliders as they are now, car-local.
    std::vector<WheelShape> WheelShapes() const;

private:
    host::InputRig m_input;
    host::InputRig* m_previousInput = nullptr;
    std::unique_ptr<host::World> m_world;
    std::unique_ptr<host::PhysicsScene> m_physics;
    host::GameObject* m_root = nullptr;
    Kestrel::VehicleController* m_controller = nullptr;
};
