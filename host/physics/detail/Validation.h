#pragma once
// Validation of the definition structs on entry to PhysicsWorld. Each function returns an empty
// string when the definition is usable, else the reason (for the log line). Internal.

#include "host/physics/BodyDef.h"
#include "host/physics/ColliderDef.h"
#include "host/physics/JointDef.h"
#include "host/physics/WheelColliderDef.h"

#include <string>

namespace host::physics_detail
{

bool IsFinite(Vector3 v);
// Finite and of length 1 within 1e-3.
bool IsUnit(Quaternion q);

std::string ValidateBodyDef(const BodyDef& def);
std::string ValidateShape(const ColliderShapeDesc& shape);
std::string ValidateColliderDef(const ColliderDef& def);
std::string ValidateWheelDef(const WheelColliderDef& def);
std::string ValidateJointDef(const JointDef& def);

} // namespace host::physics_detail
