#pragma once
// CarVehicleLink: the one place where the player car's vehicle components (controller, input,
// boost, ...) are attached to a car template that the car builder has made physical, through
// Kestrel::AttachPlayerVehicle (vehicle/VehicleSetup.h). The vehicle code owns what gets attached and
// how the car file's "controller" section configures it. Main thread only.

namespace host
{
class GameObject;
}
namespace game
{
struct CarDefinition;
}

namespace scenes
{

void AttachVehicleComponents(host::GameObject& carRoot, const game::CarDefinition& car);

} // namespace scenes
