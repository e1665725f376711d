#pragma once
// TiledBox: a box mesh for level surfaces whose texture coordinates are its own positions in metres
// divided by a tile size, projected per face (top and bottom on x/z, the x sides on z/y, the z ends
// on x/y). The texel size therefore stays the same on every box whatever its length, and u = 0 runs
// down the middle of the top face, where the asphalt's lane mark sits. Centred on the origin, size
// in metres, faces pointing out. Main thread only.

#include "host/core/math/Vector3.h"

#include <memory>

namespace host
{
class Mesh;
}

namespace content
{

std::shared_ptr<host::Mesh> TiledBox(host::Vector3 size, float tileMetres);

} // namespace content
