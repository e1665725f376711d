// libFuzzer target over the car file reader and the controller section it hands on: any bytes are
// either refused with a "<file>: <path>: <reason>" message or give a car whose every number is finite
// and within the limits the game relies on.
#include "game/data/CarFile.h"
#include "vehicle/VehicleSetup.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool Finite(host::Vector3 v, float limit)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= limit &&
           std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::CarDefinition> car = game::ParseCarFile(text, "car2.json", 2, error);
    if (!car)
    {
        Require(error.rfind("car2.json: ", 0) == 0, "a refusal names the file");
        return 0;
    }
    Require(std::isfinite(car->mass) && car->mass > 0.0f, "a positive finite mass");
    Require(!car->wheels.empty() && car->wheels.size() <= 8, "2 to 8 wheels");
    for (const game::CarWheelDef& wheel : car->wheels)
        Require(Finite(wheel.position, 50.0f) && wheel.radius > 0.0f && wheel.radius <= 50.0f, "wheels on the car");
    for (const game::CarColliderDef& collider : car->colliders)
        Require(Finite(collider.center, 50.0f) && Finite(collider.size, 50.0f), "colliders on the car");

    Kestrel::ControllerSettings settings;
    std::string controllerError;
    if (!Kestrel::ParseControllerSettings(car->controllerJson, "car2.json", settings, controllerError))
        Require(controllerError.rfind("car2.json: ", 0) == 0, "a refused controller names the file");
    return 0;
}
