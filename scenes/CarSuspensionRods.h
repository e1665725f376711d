#pragma once
// CarSuspensionRods: visible suspension rods on the off-road cars, Tundra (car 4) and Titan (car 6):
// per wheel a yellow arm, 9 cm thick, from a bracket under the body's side (8 cm in from it, 6 cm
// below it, 45 cm beyond the tire towards the middle of the car) to the wheel's brake caliper (which
// rides and steers with the wheel but never spins), stretched and aimed by a SuspensionTraction on
// the car's root (rods A-D in the order of the car's wheels). Other cars get nothing. Main thread
// only.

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

void AddSuspensionRods(host::GameObject& carRoot, const game::CarDefinition& car);

} // namespace scenes
