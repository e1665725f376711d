// AttachPlayerVehicle: puts the player-car components on a car the car builder made.

#include "vehicle/VehicleSetup.h"

#include "host/physics/WheelCollider.h"
#include "vehicle/VehicleBoost.h"
#include "vehicle/VehicleController.h"

#include <nlohmann/json.hpp>

namespace Kestrel
{

namespace
{

// Depth-first search that tests the object itself before its children, so the first match in child
// order wins when names repeat. Null means nothing in the subtree matched.
host::GameObject* FindWheelObject(host::GameObject& object, const std::string& name)
{
    // The name alone is not enough: a visual wheel may carry the same name, and the collider test
    // passes over it.
    if (object.Name() == name && object.GetComponent<host::WheelCollider>() != nullptr)
        return &object;
    for (host::GameObject* child : object.Children())
        if (host::GameObject* found = FindWheelObject(*child, name))
            return found;
    return nullptr;
}

} // namespace

bool AttachPlayerVehicle(host::GameObject& carRoot, const ControllerSettings& settings, std::string& error)
{
    // Every role is resolved into this local list before the car is touched, so a missing wheel
    // returns with its components and active state unchanged.
    std::vector<Wheel> wheels;
    for (const WheelRole& role : settings.wheels)
    {
        host::GameObject* wheelObject = FindWheelObject(carRoot, role.name);
        if (wheelObject == nullptr)
        {
            error =
                carRoot.Name() + ": controller.wheels: no wheel collider object named \"" + role.name + "\"";
            return false;
        }
        Wheel wheel;
        wheel.physicsWheel =
            host::Handle<host::WheelCollider>(wheelObject->GetComponent<host::WheelCollider>());
        // Without a visual the handle keeps its default and the physical wheel is still added.
        if (host::GameObject* visual = carRoot.FindChild("WheelMeshes/" + role.name))
            wheel.wheelTransform = visual->GetHandle();
        wheel.steer = role.steer;
        wheel.drive = role.drive;
        wheel.brake = role.brake;
        wheel.handbrake = role.handbrake;
        wheels.push_back(wheel);
    }

    // The controller activates as soon as it is added to an active car; configure it first.
    const bool wasActive = carRoot.ActiveSelf();
    if (wasActive)
        carRoot.SetActive(false);

    VehicleController& controller = carRoot.AddComponent<VehicleController>();
    // Assigns only the VehicleSettings base part of the controller; wheels lies outside it and is
    // set separately.
    static_cast<VehicleSettings&>(controller) = settings.vehicle;
    controller.wheels = std::move(wheels);

    VehicleStandardInput& input = carRoot.AddComponent<VehicleStandardInput>();
    // Set before the car is reactivated, so the input's OnEnable finds a target and skips its own
    // lookup.
    input.target = host::Handle<VehicleController>(&controller);
    input.continuousForwardAndReverse = settings.input.continuousForwardAndReverse;
    input.throttleAndBrakeInput = settings.input.throttleAndBrakeInput;
    input.steerAxis = settings.input.steerAxis;
    input.throttleAndBrakeAxis = settings.input.throttleAndBrakeAxis;
    input.throttleAxis = settings.input.throttleAxis;
    input.brakeAxis = settings.input.brakeAxis;
    input.handbrakeAxis = settings.input.handbrakeAxis;
    input.resetVehicleKey = settings.input.resetVehicleKey;
    input.BoostVehicleKey = settings.input.BoostVehicleKey;

    if (settings.boost)
    {
        VehicleBoost& boost = carRoot.AddComponent<VehicleBoost>();
        boost.target = host::Handle<VehicleController>(&controller);
    }

    // A car that arrived inactive stays inactive, and whoever activates it later gets fully
    // configured components.
    if (wasActive)
        carRoot.SetActive(true);
    return true;
}

bool AttachPlayerVehicle(host::GameObject& carRoot, const nlohmann::json& controller, std::string& error)
{
    // Parsing finishes before carRoot is used for anything but its name, so a refused section
    // changes nothing on the car.
    ControllerSettings settings;
    if (!ParseControllerSection(controller, carRoot.Name(), settings, error))
        return false;
    return AttachPlayerVehicle(carRoot, settings, error);
}

} // namespace Kestrel
