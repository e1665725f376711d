#pragma once
// CarDamageLink: puts the player car's damage and tire effects on a car template once its vehicle
// components are attached: VehicleDamage dents the body shell and cabin meshes and the chassis
// collider (a convex mesh box, "Colliders/ChassisCollider"); VehicleTireEffects leaves marks and
// smoke as wide as the car's tires. A car without a VehicleController (refused controller section)
// gets neither. Main thread only.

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

void AttachDamageAndTireEffects(host::GameObject& carRoot, const game::CarDefinition& car);

} // namespace scenes
