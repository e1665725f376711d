#pragma once
// PropMeshes: the level props as meshes, made in code: box, ramp, wedge, cylinder, loop segment and
// platform. Sizes are the prop's full extents (m); every prop stands on y = 0 and is centred on x, with
// its length along +z, so a level file's position is the middle of the prop's footprint. Colours go
// into the vertex colours (the material's "tint" and "surfaceTexture" multiply them). Main thread only.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <memory>

namespace host
{
class Mesh;
}

namespace content
{

std::shared_ptr<host::Mesh> BoxProp(host::Vector3 size, host::Color color = host::Color::White());
// A driving ramp: flat bottom, rising from height 0 at -z to `size.y` at +z, with a vertical back.
std::shared_ptr<host::Mesh> RampProp(host::Vector3 size, host::Color color = host::Color::White());
// A wedge: a triangular prism with its ridge along z (a kicker seen from the side).
std::shared_ptr<host::Mesh> WedgeProp(host::Vector3 size, host::Color color = host::Color::White());
// An upright cylinder of size.x diameter and size.y height.
std::shared_ptr<host::Mesh> CylinderProp(host::Vector3 size, int segments = 24,
                                         host::Color color = host::Color::White());
// A stretch of a vertical loop: the driving surface of a circle of `radius` (m), `width` wide (m),
// from angle `startDegrees` to `endDegrees` (0 at the bottom, rising towards +z), in `segments` steps,
// `thickness` thick. Drive on its inner face.
std::shared_ptr<host::Mesh> LoopSegmentProp(float radius, float width, float startDegrees, float endDegrees,
                                            int segments = 24, float thickness = 0.3f,
                                            host::Color color = host::Color::White());
// A flat platform slab with a darker rim band, for bridges and moving platforms.
std::shared_ptr<host::Mesh> PlatformProp(host::Vector3 size, host::Color color = host::Color::White());

} // namespace content
