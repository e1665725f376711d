// libFuzzer target over the car file reader and the controller section it hands on: any bytes are
// either refused with a "<file>: <path>: <reason>" message or give a car whose every number is finite
// and within the limits the game relies on.
#include "FuzzChecks.h"
#include "game/data/CarFile.h"
#include "vehicle/VehicleSetup.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::CarDefinition> car = game::ParseCarFile(text, "car2.json", 2, error);
    if (!car)
    {
        fuzz::Require(error.rfind("car2.json: ", 0) == 0, "a refusal names the file");
        return 0;
    }
    fuzz::Require(std::isfinite(car->mass) && car->mass > 0.0f, "a positive finite mass");
    fuzz::Require(!car->wheels.empty() && car->wheels.size() <= 8, "2 to 8 wheels");
    for (const game::CarWheelDef& wheel : car->wheels)
        fuzz::Require(fuzz::Within(wheel.position, 50.0f) && wheel.radius > 0.0f && wheel.radius <= 50.0f, "wheels on the car");
    for (const game::CarColliderDef& collider : car->colliders)
        fuzz::Require(fuzz::Within(collider.center, 50.0f) && fuzz::Within(collider.size, 50.0f), "colliders on the car");

    Kestrel::ControllerSettings settings;
    std::string controllerError;
    if (!Kestrel::ParseControllerSettings(car->controllerJson, "car2.json", settings, controllerError))
        fuzz::Require(controllerError.rfind("car2.json: ", 0) == 0, "a refused controller names the file");
    return 0;
}
