#pragma once
// CameraSmoothFollow: the chase view. The camera keeps `distance` behind and `height` above the
// followed point, easing its heading towards the direction the car travels (or the way it faces)
// and its height towards the car's, looks at a point a share of `height` above the car, and is
// pulled in along its line of sight when something stands between it and the car. Owned by the
// VehicleCameraController. Units: metres, degrees, rates per second. Main thread only.

#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "vehicle/CameraMode.h"

namespace host
{
class Camera;
}

namespace Kestrel
{

class VehicleController;

class CameraSmoothFollow : public CameraMode
{
public:
    float distance = 10.0f;
    float height = 5.0f;
    float viewHeightRatio = 0.5f;
    bool lookBehind = false;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    bool followVelocity = true;
    float velocityDamping = 5.0f;

    void SetViewConfig(const VehicleViewConfig& viewConfig) override;
    void Initialize(host::GameObject& self) override;
    void Reset(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset) override;
    void UpdateView(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset,
                    float deltaTime) override;

    float selfRotationAngle() const { return m_selfRotationAngle; }

private:
    host::Handle<VehicleController> m_vehicle;
    host::Handle<host::Camera> m_camera;
    host::Vector3 m_smoothLastPos;
    host::Vector3 m_smoothVelocity;
    float m_smoothTargetAngle = 0.0f;
    float m_selfRotationAngle = 0.0f;
    float m_selfHeight = 0.0f;
};

} // namespace Kestrel
