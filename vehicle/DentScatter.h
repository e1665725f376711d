#pragma once
// DentScatter: the random-looking unit direction a dent adds to one vertex, derived from the vertex's
// original position and the impact's serial number instead of a running random generator. Vertices
// at the same original position (the shared corners of separately built faces) get the same
// direction for the same impact, so they move together and the surface never opens up. Pure
// function, any thread.

#include "host/core/math/Vector3.h"

#include <cstdint>

namespace Kestrel
{

// A unit vector, uniformly spread over the sphere across positions and serials.
host::Vector3 DentScatter(host::Vector3 originalPosition, std::uint32_t impactSerial);

} // namespace Kestrel
