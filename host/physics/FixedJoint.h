#pragma once
// FixedJoint: holds its body at the connected body (or the world) as it was when joined.
// See Joint.h for ownership and threading.

#include "host/physics/Joint.h"

namespace host
{

class FixedJoint final : public JointOf<FixedJoint>
{
public:
    FixedJoint() : JointOf(JointType::Fixed) {}
};

} // namespace host
