#pragma once
// CameraAttachTo: the camera sits exactly on a point of the car (the driver's view), taking its world
// position and rotation every frame without smoothing; without that point, on the target itself.
// Owned by the VehicleCameraController. Main thread only.

#include "host/core/Handle.h"
#include "vehicle/CameraMode.h"

namespace Kestrel
{

class CameraAttachTo : public CameraMode
{
public:
    host::Handle<host::GameObject> attachTarget;

    void SetViewConfig(const VehicleViewConfig& viewConfig) override;
    void UpdateView(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset,
                    float deltaTime) override;
};

} // namespace Kestrel
