#pragma once
// SceneMaterials: the shared placeholder materials of the scene builders, one per name for the whole
// process (materials are shared assets: a garage paint written into one shows on every car built
// with it). Main thread only.

#include "host/core/math/Color.h"
#include "host/render/Material.h"

#include <memory>
#include <string>

namespace scenes
{

// The material called name; created with colour the first time it is asked for.
std::shared_ptr<host::Material> SharedMaterial(const std::string& name, host::Color colour);

} // namespace scenes
