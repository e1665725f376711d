#pragma once
// DamageShell: fits impact damage to a vehicle of the second family built from its file: every
// body part gets a "Shell" child showing a finely divided box mesh of the part's size (the mesh
// dents), and the root a VehicleDamage listing the shells, the engine and transmission (health) and
// the wheel mounts and hover units (pushed, bent, torn off). Without the file's damage section the
// vehicle is left as it is. Main thread only; meshes are made once, at fitting.

#include "host/core/math/Vector3.h"

#include <memory>

namespace host
{
class GameObject;
class Mesh;
class World;
} // namespace host

class VehicleDamage;
struct VehicleFile;

// A closed box of size (m) centred on the origin, each face a grid of about spacing (m).
std::shared_ptr<host::Mesh> SubdividedBox(host::Vector3 size, float spacing);
// The damage set-up of the file on the built vehicle; nullptr when the file has none.
VehicleDamage* FitDamage(host::World& world, host::GameObject& root, const VehicleFile& file);
