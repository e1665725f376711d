#pragma once
// SurfaceMaterials: one shared physics material per ground surface name (asphalt, concrete, dirt,
// grass, sand, ice) for the whole process. Code that grades grip per ground compares materials by
// identity, so every level, prop and ground slab of a surface must hold this very material.
// Main thread only.

#include "host/physics/PhysicsMaterial.h"

#include <string_view>

namespace game
{

// The material of a known surface name; nullptr (never a fresh material) for an unknown name.
host::PhysicsMaterialRef SurfaceMaterial(std::string_view surface);

} // namespace game
