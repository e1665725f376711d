#pragma once
// VehicleViewConfig: how the camera rig looks at one car: an optional point to look at instead of
// the car's origin, the driver's-view point of the attached camera, and the follow camera's
// distance, height and heading damping for this car. On the car's root; read by the
// VehicleCameraController when it takes the car as its target. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Kestrel
{

class VehicleViewConfig : public host::ComponentOf<VehicleViewConfig>
{
public:
    host::Handle<host::GameObject> lookAtPoint; // replaces the car as the camera's target
    host::Handle<host::GameObject> driverView;  // the driver's-view point
    float viewDistance = 10.0f;                 // (m)
    float viewHeight = 3.5f;                    // (m)
    float viewDamping = 3.0f;                   // (1/s)
};

} // namespace Kestrel
