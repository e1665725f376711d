#pragma once
// SkyDome: the sky of an outdoor scene as one mesh of vertex colours: a dome fading from the horizon
// colour to the zenith colour with a glow round the sun, the sun's disc, and a ring of distant
// silhouettes (islands, mountains, towers or dunes) standing on the horizon with haze at their feet.
// Unit radius round the origin, seen from inside; the scene scales it to just inside the far clip
// plane and keeps it centred on the camera, so it never comes nearer. Drawn unlit, without fog, both
// faces (a material whose shader name holds "Sky"). Made once per look. Main thread only.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <memory>

namespace host
{
class Mesh;
}

namespace content
{

enum class Skyline
{
    Islands,   // low rounded humps across the water
    Mountains, // a jagged range
    Towers,    // a city of flat-topped blocks
    Dunes,     // long soft ridges
};

struct SkyLook
{
    host::Color zenith{0.3f, 0.5f, 0.85f, 1.0f};
    host::Color horizon{0.75f, 0.85f, 0.95f, 1.0f}; // match the fog colour so the ground fades into it
    host::Color sun{1.0f, 0.95f, 0.8f, 1.0f};
    host::Vector3 toSun{0.0f, 0.6f, 0.8f}; // direction towards the sun (any length)
    Skyline skyline = Skyline::Mountains;
    host::Color silhouette{0.2f, 0.25f, 0.3f, 1.0f};
    float skylineHeight = 0.08f; // tallest silhouette as a share of the dome radius
    std::uint64_t seed = 1;
};

std::shared_ptr<host::Mesh> SkyDomeMesh(const SkyLook& look);

} // namespace content
