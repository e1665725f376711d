#pragma once
// CarVisuals: what the player sees of a car template: the content library's car body, cabin, wheels
// and brake calipers, sized from the car file's first body part (the chassis), its "Cabin" part and
// its wheels, so every car keeps the proportions its file gives it. Only drawing objects are made
// here; colliders, wheel colliders and masses stay with the car builder. Car-local positions (m).
// Main thread only.

#include "content/CarModel.h"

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

// The content model's style for a car file. The model's origin (its ground) sits at the car-local
// height returned in groundY, where the wheels touch the ground at rest (m).
content::CarStyle CarStyleFor(const game::CarDefinition& car, float& groundY);

// Builds "Body" (first child "Shell", drawn with paint, so the garage finds the paint material on the
// body's first renderer; then "Cabin" and any further body parts as boxes) and "WheelMeshes/<name>"
// with "WheelMeshes/<name> Caliper" beside each visual wheel, all on the car's layer.
void BuildCarVisuals(host::GameObject& root, const game::CarDefinition& car,
                     const std::shared_ptr<host::Material>& paint);

// Hands the calipers to the vehicle controller on root (after it is attached), which then moves them
// with the suspension and steering but not the wheel's spin. Does nothing on a car without one.
void LinkCalipers(host::GameObject& root);

} // namespace scenes
