#pragma once
// CameraMode: one way the player-car camera rig can look at its target. Plain objects owned by the
// VehicleCameraController (by value, one per mode); the controller calls them from its late frame
// step. `self` is the rig's own object (the camera moves by moving it), `target` the followed object,
// `targetOffset` a world-space offset from the target's origin to the point looked at (the body's
// centre of mass). Every operation is empty here. Main thread only.

#include "host/core/math/Vector3.h"

namespace host
{
class GameObject;
}

namespace Kestrel
{

class VehicleCameraController;
class VehicleViewConfig;

class CameraMode
{
public:
    int hotKey = 0; // host key code that selects this mode; 0 none
    VehicleCameraController* controller = nullptr;

    virtual ~CameraMode() = default;
    virtual void SetViewConfig(const VehicleViewConfig& viewConfig) {}
    virtual void Initialize(host::GameObject& self) {}
    virtual void Activate(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset) {}
    virtual void Reset(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset) {}
    virtual void UpdateView(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset,
                            float deltaTime)
    {
    }
    virtual void Deactivate(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset) {}
};

} // namespace Kestrel
