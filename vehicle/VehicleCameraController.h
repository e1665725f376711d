#pragma once
// VehicleCameraController: the camera rig of the player's car, on the rig's root object (the camera
// is on it or below it). Two views: `AttachTo` (the driver's seat) and `SmoothFollow` (the chase
// view that keeps out of obstacles); the change key (C) cycles them and a mode's own hot key picks
// it. A new target is taken up on the next frame: its VehicleViewConfig, its centre-of-mass offset
// and a reset of the current view.
//
// In a level the rig shares its object with the level's ChaseCamera, which keeps its contract: the
// spawner sets the ChaseCamera's target and the player input writes its boost field of view; this
// rig follows the ChaseCamera's target and moves the camera. Other code may set `target` directly.
//
// Owns its two mode objects; does not own the target. Main thread only: all work in LateUpdate.
// Units: metres, degrees, seconds.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "vehicle/CameraAttachTo.h"
#include "vehicle/CameraSmoothFollow.h"

#include <array>
#include <cstdint>

namespace host
{
class Rigidbody;
}

namespace Kestrel
{

class VehicleCameraController : public host::ComponentOf<VehicleCameraController>
{
public:
    enum class Mode
    {
        AttachTo = 0,
        SmoothFollow = 1,
        MouseOrbit = 2, // no view of its own: the rig shows SmoothFollow
        LookAt = 3,     // likewise
        Free = 4,       // likewise
    };

    Mode mode = Mode::SmoothFollow;
    host::Handle<host::GameObject> target;
    bool followCenterOfMass = true;
    bool useUnscaledTime = true;
    bool cameraCollisions = true;
    std::uint32_t collisionMask = ~(1u << 2); // every layer but 2 (the cast-ignoring layer)
    int changeCameraKey = 99;                 // C
    CameraAttachTo attachTo;
    CameraSmoothFollow smoothFollow;

    void NextCameraMode();
    void ResetCamera();
    void SetViewConfig(const VehicleViewConfig& viewConfig);
    void AdquireTarget();
    void ComputeTargetOffset();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static constexpr int kModeCount = 2;
    CameraMode& Current();
    int ModeIndex(Mode m) const;
    void FollowChaseCameraTarget();
    void PlaceBehind(const host::GameObject& car);

    host::GameObject* m_transform = nullptr;
    Mode m_prevMode = Mode::SmoothFollow;
    std::array<CameraMode*, kModeCount> m_cameraModes{};
    host::Handle<host::GameObject> m_prevTarget;
    host::Handle<host::GameObject> m_chaseCar; // the car last taken from the ChaseCamera
    host::Handle<host::Rigidbody> m_targetBody;
    host::Vector3 m_localTargetOffset;
    host::Vector3 m_targetOffset;
};

} // namespace Kestrel
