// VehicleCameraController: target, mode changes and the late frame step of the camera rig.
#include "vehicle/VehicleCameraController.h"

#include "game/ChaseCamera.h"
#include "game/ChaseTargetData.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "vehicle/VehicleViewConfig.h"

namespace Kestrel
{

// Folds every Mode value onto a filled slot of m_cameraModes, so callers can index without a
// bounds check. AttachTo gives 0 and SmoothFollow 1; MouseOrbit (2), LookAt, Free and numbers out
// of range give 1 as well.
int VehicleCameraController::ModeIndex(Mode m) const
{
    const int index = static_cast<int>(m);
    return index >= 0 && index < kModeCount ? index : static_cast<int>(Mode::SmoothFollow);
}

CameraMode& VehicleCameraController::Current()
{
    return *m_cameraModes[static_cast<std::size_t>(ModeIndex(mode))];
}

// The order matters: the modes get their controller and Initialize before any other call on them,
// then the target and its offset are settled, and only then is the current view activated and
// reset with both.
void VehicleCameraController::OnEnable()
{
    m_transform = &GetGameObject();
    m_cameraModes = {&attachTo, &smoothFollow};
    for (CameraMode* m : m_cameraModes)
    {
        m->controller = this;
        m->Initialize(*m_transform);
    }
    if (ModeIndex(mode) != static_cast<int>(mode))
        host::LogWarning(GetGameObject().Name() + ": camera mode " + std::to_string(static_cast<int>(mode)) +
                         " has no view; the follow view is shown");
    FollowChaseCameraTarget();
    AdquireTarget();
    ComputeTargetOffset();
    // Taken after AdquireTarget, which may have swapped target for a look-at point; taken earlier,
    // it would make the first LateUpdate see a change and acquire again.
    m_prevTarget = target;
    Current().Activate(*m_transform, target.Get(), m_targetOffset);
    Current().Reset(*m_transform, target.Get(), m_targetOffset);
    m_prevMode = mode;
}

void VehicleCameraController::OnDisable()
{
    // OnEnable sets m_transform and fills the mode slots together, so a null here means Current()
    // would have no view to return.
    if (m_transform != nullptr)
        Current().Deactivate(*m_transform, target.Get(), m_targetOffset);
}

// A mode without its own view counts as SmoothFollow: MouseOrbit folds to 1, the next is 2, and
// that wraps to AttachTo. Only the field changes here; LateUpdate notices it and switches the
// views.
void VehicleCameraController::NextCameraMode()
{
    if (!IsActiveAndEnabled())
        return;
    const int next = ModeIndex(mode) + 1;
    mode = static_cast<Mode>(next >= kModeCount ? 0 : next);
}

void VehicleCameraController::ResetCamera()
{
    if (IsActiveAndEnabled() && m_transform != nullptr)
        Current().Reset(*m_transform, target.Get(), m_targetOffset);
}

void VehicleCameraController::SetViewConfig(const VehicleViewConfig& viewConfig)
{
    // The slots are null until OnEnable has run, so an earlier call changes nothing.
    for (CameraMode* m : m_cameraModes)
        if (m != nullptr)
            m->SetViewConfig(viewConfig);
}

// The view config is read from the object that target names on entry; target may then move to that
// config's lookAtPoint. The Rigidbody is looked up on the new target.
void VehicleCameraController::AdquireTarget()
{
    if (host::GameObject* followed = target.Get())
        if (const VehicleViewConfig* config = followed->GetComponent<VehicleViewConfig>())
        {
            if (config->lookAtPoint.Get() != nullptr)
                target = config->lookAtPoint;
            SetViewConfig(*config);
        }
    m_targetBody = nullptr;
    if (followCenterOfMass && target.Get() != nullptr)
    {
        m_targetBody = host::Handle<host::Rigidbody>(target.Get()->GetComponent<host::Rigidbody>());
        if (const host::Rigidbody* body = m_targetBody.Get())
            m_localTargetOffset = body->CenterOfMass();
    }
    ResetCamera();
}

// The centre of mass is kept in the target's local axes and turned into world axes here, so it has
// to be recomputed each frame as the car rotates.
void VehicleCameraController::ComputeTargetOffset()
{
    const host::GameObject* followed = target.Get();
    m_targetOffset = followCenterOfMass && m_targetBody.Get() != nullptr && followed != nullptr
                         ? followed->GetTransform().Rotation() * m_localTargetOffset
                         : host::Vector3::Zero();
}

void VehicleCameraController::FollowChaseCameraTarget()
{
    const ChaseCamera* chase = GetGameObject().GetComponent<ChaseCamera>();
    // Without a ChaseCamera on this object, target is left to whoever sets it directly.
    if (chase == nullptr)
        return;
    const ChaseTargetData* data = chase->target.Get();
    host::GameObject* car = data != nullptr ? &data->GetGameObject() : nullptr;
    // Only a new car is taken over, so a look-at point that replaced it stays the target.
    if (car != m_chaseCar.Get())
    {
        m_chaseCar = car != nullptr ? car->GetHandle() : host::Handle<host::GameObject>();
        target = m_chaseCar;
        if (car != nullptr)
            PlaceBehind(*car);
    }
}

void VehicleCameraController::PlaceBehind(const host::GameObject& car)
{
    // A freshly spawned car is met where the follow view will be, not swept to across the level.
    float distance = smoothFollow.distance;
    float height = smoothFollow.height;
    if (const VehicleViewConfig* config = car.GetComponent<VehicleViewConfig>())
    {
        distance = config->viewDistance;
        height = config->viewHeight;
    }
    // Only the yaw is used, so a pitched or rolled car does not tilt the camera. With distance 6
    // and height 2 the camera lands 6 m behind the car's position and 2 m above it.
    const float yaw = car.GetTransform().EulerAngles().y;
    const host::Quaternion heading = host::Quaternion::Euler(0.0f, yaw, 0.0f);
    const host::Vector3 at = car.GetTransform().Position();
    GetTransform().SetPositionAndRotation(at - heading * host::Vector3::Forward() * distance +
                                              host::Vector3::Up() * height,
                                          heading);
}

void VehicleCameraController::LateUpdate()
{
    FollowChaseCameraTarget();
    if (target.Get() != m_prevTarget.Get())
    {
        AdquireTarget();
        m_prevTarget = target;
    }
    ComputeTargetOffset();

    const host::InputRig* input = host::Input();
    // The change key beats the hot keys in the same frame. The hot key loop does not stop at a
    // match, so with both pressed the higher index wins; a hotKey of 0 means none.
    if (input != nullptr && input->GetKeyDown(changeCameraKey))
        NextCameraMode();
    else if (input != nullptr)
        for (int i = 0; i < kModeCount; ++i)
            if (m_cameraModes[static_cast<std::size_t>(i)]->hotKey != 0 &&
                input->GetKeyDown(m_cameraModes[static_cast<std::size_t>(i)]->hotKey))
                mode = static_cast<Mode>(i);

    // Slots are compared, not Mode values, so going from SmoothFollow to MouseOrbit does not
    // restart the same view. m_prevMode still names the view to close, which is why it is updated
    // only afterwards.
    if (ModeIndex(mode) != ModeIndex(m_prevMode))
    {
        m_cameraModes[static_cast<std::size_t>(ModeIndex(m_prevMode))]->Deactivate(*m_transform, target.Get(),
                                                                                   m_targetOffset);
        Current().Activate(*m_transform, target.Get(), m_targetOffset);
        Current().Reset(*m_transform, target.Get(), m_targetOffset);
    }
    m_prevMode = mode;

    const host::Time& time = GetWorld().GetTime();
    Current().UpdateView(*m_transform, target.Get(), m_targetOffset,
                         useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

} // namespace Kestrel
