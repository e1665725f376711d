#pragma once
// SuspensionLinkage: fits the visible suspension of a wheeled vehicle of the second family built
// from its file (SuspensionPart objects, drawn by the scene):
//   <name>/Wheels/<w>/Hub        on the rim, looking along the axle (its child "Knuckle" holds the
//                                ends of the arm and strut, which a bending hit knocks about)
//   <name>/Wheels/<w>/Arm        a lower arm from the body side to the hub (turns and stretches)
//   <name>/Wheels/<w>/Strut      from the top of the mount down to the hub (turns and stretches)
//   <name>/Wheels/Axle <w>       a solid axle beam between a pair of "solidAxle" wheels, on a trailing
//                                arm ahead of the axle; its child "Beam" lies across the axle
// An arm or strut object is scaled along its z axis to its length (1 m of its own z reaches the
// hub), so a unit-long model from z 0 to 1 under it always ends on the hub. Main thread only; the
// tree is expected inactive (parts register with their mounts when it becomes active).

#include "host/core/math/Vector3.h"

namespace host
{
class GameObject;
class World;
} // namespace host

struct VehicleFile;

// Where a solid axle's trailing arm sits ahead of its axle (m).
inline constexpr float kSolidAxleArmLength = 0.6f;

void FitSuspensionParts(host::World& world, host::GameObject& root, const VehicleFile& file);
