#pragma once
// GarageCars: the cars on the garage's turntable, one per car index, made from the level's car
// templates (the same index space as the level's spawn list) and their car files.
//
// A garage car shows copies of its template's body and wheel meshes — they draw with the template's
// own shared body material, so a paint applied in the garage is the paint the car wears in the level.
// It carries CarData (price and name from the template) and ChangeTextures (one paint texture per
// paint of its car file). The first time the garage dresses a body material it moves the car file's
// first paint from the material's tint into its texture (the tint turns white), so the car looks the
// same and every later paint is a texture swap. A car whose template or car file is missing keeps its
// slot so the indices stay aligned, shows nothing, and cannot be bought (logged).
// Main thread only.

#include "host/core/GameObject.h"
#include "host/core/Handle.h"

#include <vector>

namespace host
{
class World;
}

namespace menu
{

// Builds garage car i (named "GarageCar<i>", inactive) under parent for every template, standing on
// the parent's origin. Returns them by car index.
std::vector<host::Handle<host::GameObject>>
BuildGarageCars(host::GameObject& parent, const std::vector<host::Handle<host::GameObject>>& carTemplates);

// The most paints any garage car has (how many paint buttons the garage needs).
int MostPaints(const std::vector<host::Handle<host::GameObject>>& garageCars);

} // namespace menu
