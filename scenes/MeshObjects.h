#pragma once
// MeshObjects: small helpers that give an object a visible placeholder shape. The shape sits on a
// child object named "Mesh" scaled to size, so the parent keeps scale 1 and its colliders keep the
// sizes they were given. Main thread only.

#include "host/core/GameObject.h"
#include "host/core/math/Vector3.h"

#include <memory>

namespace host
{
class Material;
class Mesh;
} // namespace host

namespace scenes
{

// A child "Mesh" at center (parent-local, m) showing mesh scaled to size (m).
host::GameObject& AddMeshChild(host::GameObject& parent, const std::shared_ptr<host::Mesh>& mesh,
                               host::Vector3 center, host::Vector3 size,
                               std::shared_ptr<host::Material> material);
// The same with the unit cube.
host::GameObject& AddBoxMesh(host::GameObject& parent, host::Vector3 center, host::Vector3 size,
                             std::shared_ptr<host::Material> material);

} // namespace scenes
