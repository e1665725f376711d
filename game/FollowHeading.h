#pragma once
// FollowHeading: steers the player car toward a world heading. Each physics step it adds the signed
// smallest angle from the car's yaw to `heading`, divided by the controller's maximum steering angle
// and clamped to -1..1, to whatever steer input the controller already holds for that step, so it
// rides on top of the player's (or the input rig's) own steering. Acts on the Kestrel
// VehicleController on the same object; does not own it. Add it after the car's input component so
// its share is not overwritten within the step. Main thread only (fixed step).

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Kestrel
{
class VehicleController;
}

class FollowHeading : public host::ComponentOf<FollowHeading>
{
public:
    float heading = 0.0f; // world yaw to steer toward (degrees; 0 = +z, 90 = +x)

    // The steer share for a car at yaw (degrees) with the given maximum steering angle (degrees).
    static float SteerShare(float yaw, float heading, float maxSteerAngle);

    void FixedUpdate() override;

private:
    host::Handle<Kestrel::VehicleController> m_controller; // found once on this object
};
