#pragma once
// VehicleSetup: the "controller" section of a car file and the step that puts the player-car
// components on a physical car. The car builder makes the root (Rigidbody), the colliders and the
// wheel objects (WheelColliders/<name>, WheelMeshes/<name>); AttachPlayerVehicle then adds and
// configures VehicleController, VehicleStandardInput and VehicleBoost from the parsed section.
// Parsing never throws: bad data is refused with the file, the path inside it and the reason.
// Main thread only.

#include "host/core/GameObject.h"
#include "vehicle/VehicleSettings.h"
#include "vehicle/VehicleStandardInput.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Kestrel
{

// What one physical wheel does, by the name of its wheel object.
struct WheelRole
{
    std::string name;
    bool steer = false;
    bool drive = false;
    bool brake = true;
    bool handbrake = false;
};

// The player's control settings of one car (VehicleStandardInput's authored fields).
struct InputSettings
{
    bool continuousForwardAndReverse = true;
    ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SingleAxis;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string throttleAxis = "Fire2";
    std::string brakeAxis = "Fire3";
    std::string handbrakeAxis = "Jump";
    int resetVehicleKey = 8;  // Backspace
    int BoostVehicleKey = 98; // B
};

struct ControllerSettings
{
    VehicleSettings vehicle;       // validated (VehicleSettings::ValidateSettings has run)
    std::vector<WheelRole> wheels; // in the order the controller lists them
    InputSettings input;
    bool boost = true; // add VehicleBoost
};

// Parses the text of a "controller" object. sourceName (the car file's path) and the path inside it
// ("controller.settings.maxDriveForce") go into error on failure; out is left unspecified then.
[[nodiscard]] bool ParseControllerSettings(std::string_view jsonText, std::string_view sourceName,
                                           ControllerSettings& out, std::string& error);
// The same from an already parsed "controller" object.
[[nodiscard]] bool ParseControllerSection(const nlohmann::json& controller, std::string_view sourceName,
                                          ControllerSettings& out, std::string& error);

// Adds and configures the vehicle components on carRoot. Every wheel role must name a wheel object
// (with a WheelCollider) under carRoot; a visual wheel of the same name under "WheelMeshes" is used
// when present. Returns false (nothing added) with the reason in error.
[[nodiscard]] bool AttachPlayerVehicle(host::GameObject& carRoot, const ControllerSettings& settings,
                                       std::string& error);
// The same from the car file's parsed "controller" object.
[[nodiscard]] bool AttachPlayerVehicle(host::GameObject& carRoot, const nlohmann::json& controller,
                                       std::string& error);

} // namespace Kestrel
