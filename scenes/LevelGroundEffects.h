#pragma once
// LevelGroundEffects: the level's table of ground materials for the player car, one entry per
// ground surface, each with the shared mark renderer and particle emitter of that ground: black
// skid marks and white smoke on asphalt and concrete, brown tracks and dust on dirt, grass and sand,
// faint scratches and no smoke on ice. Grip and rolling drag stay at the car's defaults (1 and 0),
// so the cars handle as they did before the table existed. Built once per level scene, before the
// car is spawned (the car takes the scene's table when it becomes active). Main thread only.

namespace host
{
class World;
}

namespace scenes
{

void BuildGroundEffects(host::World& world);

} // namespace scenes
