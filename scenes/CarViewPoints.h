#pragma once
// CarViewPoints: how the level's camera rig looks at a player car: a VehicleViewConfig on the root
// with the chase distance and height the game has always used, and a "DriverView" point in the
// driver's seat (left of centre, eye height a little under the top of the car's colliders, looking
// ahead) for the driver's view. Main thread only.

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

void AddCarViewPoints(host::GameObject& carRoot, const game::CarDefinition& car);

} // namespace scenes
