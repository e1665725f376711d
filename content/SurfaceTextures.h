#pragma once
// SurfaceTextures: the tiling textures of a level's surfaces, made in code on first use and kept for
// the process: asphalt with lane marks, poured concrete slabs, wooden bridge planks, red and white
// kerb stripes, tread-plate metal for ramps, the start and finish checker, and the natural grounds
// (dirt, grass, sand, ice, rock). Each finish has a tile size in metres: a mesh whose UVs are in
// metres divided by it shows the same texel size on a 5 m block and a 300 m deck. Built lazily so
// the menu never pays for them. Main thread only.

#include <memory>
#include <string_view>

namespace host
{
class Texture;
}

namespace content
{

enum class SurfaceFinish
{
    Asphalt,    // dark grain, a dashed white lane mark along v at u = 0 (tile edges)
    Concrete,   // light grey slabs with joints
    Planks,     // wooden planks across the length (along u), nail rows
    Kerb,       // red and white bands along v
    MetalPlate, // diamond tread plate, a hazard band at u = 0.5 (a ramp's sides at one tile wide)
    Checker,    // black and white squares, start and finish gates
    Dirt,
    Grass,
    Sand,
    Ice,
    Rock,
};

inline constexpr int kSurfaceFinishCount = 11;

// The finish a level file's surface name asks for ("asphalt", "concrete", "dirt", "grass", "sand",
// "ice"); anything else reads as asphalt.
SurfaceFinish FinishOfSurface(std::string_view surface);

// The shared texture of finish (built on the first call).
std::shared_ptr<host::Texture> SurfaceTexture(SurfaceFinish finish);

// Metres one repeat of the finish's texture covers.
float TileMetres(SurfaceFinish finish);

} // namespace content
