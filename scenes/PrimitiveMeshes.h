#pragma once
// PrimitiveMeshes: the few shared placeholder meshes the scene builders draw with until authored
// models exist: a unit cube (scaled per object), a unit cylinder along x (wheels) and a flat disc
// along z (coins). Each is built once per process and shared. Main thread only.

#include "host/render/Mesh.h"

#include <memory>

namespace scenes
{

// Unit cube centred on the origin (extents 1 m), flat normals per face.
std::shared_ptr<host::Mesh> UnitCube();
// Cylinder of radius 0.5 m and length 1 m along x, centred on the origin.
std::shared_ptr<host::Mesh> UnitCylinderX();

} // namespace scenes
