#pragma once
// CarTemplates: the spawnable car templates of a world, built from the car files once per world as
// they are first needed (templates live until the world ends, so every level load reuses them). Car N is the
// template built from assets/cars/car<N>.json; a refused car file leaves its slot empty (logged), and the
// spawner then falls back to car 0. The object tree of a car is described in docs/data-formats.md.
// Main thread only.

#include "host/core/GameObject.h"
#include "host/core/Handle.h"

#include <span>
#include <vector>

namespace host
{
class World;
}

namespace game
{
struct CarDefinition;
}

namespace scenes
{

inline constexpr int kCarCount = 8;
inline constexpr int kPlayerCarLayer = 11; // the layer the level triggers recognise the player car by

// Templates for car indexes 0 .. kCarCount - 1 (empty handles for refused cars). With `only`, just
// those cars are built if they were not yet, and the others read empty unless an earlier call built
// them: a level builds the car it spawns and its fallback, car 0, and nothing else.
std::vector<host::Handle<host::GameObject>> CarTemplates(host::World& world, std::span<const int> only = {});

// Builds one car template from its definition (exposed for tests and tools).
host::GameObject& BuildCarTemplate(host::World& world, host::GameObject* parent,
                                   const game::CarDefinition& car);

} // namespace scenes
