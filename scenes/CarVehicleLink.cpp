// CarVehicleLink: hands a built car to the player-car code.
#include "scenes/CarVehicleLink.h"

#include "scenes/CarAudio.h"
#include "scenes/CarSuspensionRods.h"
#include "scenes/CarViewPoints.h"

#include "game/data/CarDefinition.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "vehicle/VehicleSetup.h"

#include <string>

namespace scenes
{

void AttachVehicleComponents(host::GameObject& carRoot, const game::CarDefinition& car)
{
    // The player-car code reads the car file's "controller" section itself and adds
    // VehicleController, VehicleStandardInput and VehicleBoost to the root. A car whose section is
    // refused stays a plain physical body with wheel colliders: it can be spawned, not driven.
    Kestrel::ControllerSettings settings;
    std::string error;
    if (!Kestrel::ParseControllerSettings(car.controllerJson, car.sourceFile, settings, error) ||
        !Kestrel::AttachPlayerVehicle(carRoot, settings, error))
    {
        host::LogError("car " + std::to_string(car.index) + " has no vehicle components: " + error);
        return;
    }

    // --- audio, cameras and cosmetics of the player car
    AddCarAudio(carRoot);
    AddCarViewPoints(carRoot, car);
    AddSuspensionRods(carRoot, car);
}

} // namespace scenes
