/*
 * Turns key presses and axes into the controller's driving inputs, split between the frame and the
 * physics step. Update catches key edges, which last one frame, as flags; FixedUpdate samples the
 * axes, maps them to pedals, writes them to the controller and then serves the flags. That order
 * matters, because a boost overwrites the throttle written just before it. With no controller or
 * input rig both methods return early, and flags already raised stay pending.
 */
#include "vehicle/VehicleStandardInput.h"

#include "game/ChaseCamera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "vehicle/DriveInputMapping.h"
#include "vehicle/LevelSessionLink.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;

void VehicleStandardInput::OnEnable()
{
    // In the menu scene, or when the level has no start pose, m_pos and m_rot keep the values they
    // had.
    if (ActiveSceneName(GetWorld()) != "MyMainMenu")
        if (const std::optional<StartPose> start = CurrentLevelStartPose())
        {
            m_pos = start->position;
            m_rot = start->rotation;
        }
    if (!target)
        target = host::Handle<VehicleController>(GetGameObject().GetComponent<VehicleController>());
    if (!Cam)
        Cam = host::Handle<ChaseCamera>(GetWorld().FindObjectOfType<ChaseCamera>());
}

VehicleController* VehicleStandardInput::Target() const
{
    return target.Get();
}

void VehicleStandardInput::SetCameraMinFov(float degrees) const
{
    if (ChaseCamera* camera = Cam.Get())
        camera->minThirdPersonFov = degrees;
}

void VehicleStandardInput::Update()
{
    const host::InputRig* input = host::Input();
    if (Target() == nullptr || input == nullptr)
        return;
    // Only raised here, never cleared, so a press between two physics steps is not lost.
    if (input->GetKeyDown(resetVehicleKey))
        m_doReset = true;
    if (input->GetKeyDown(BoostVehicleKey))
        m_doBoost = true;
    if (input->GetKeyUp(BoostVehicleKey))
        m_doBoostEnd = true;
}

void VehicleStandardInput::FixedUpdate()
{
    VehicleController* controller = Target();
    const host::InputRig* input = host::Input();
    if (controller == nullptr || input == nullptr)
        return;

    const float steer = Mathf::Clamp(input->GetAxis(steerAxis), -1.0f, 1.0f);
    const float handbrake = Mathf::Clamp01(input->GetAxis(handbrakeAxis));
    ThrottleBrake drive;
    if (throttleAndBrakeInput == ThrottleAndBrakeInput::SeparateAxes)
    {
        drive.throttle = Mathf::Clamp01(input->GetAxis(throttleAxis));
        drive.brake = Mathf::Clamp01(input->GetAxis(brakeAxis));
    }
    else
    {
        // One signed axis becomes two pedals that are never both pressed: 0.6 gives throttle 0.6
        // and brake 0, -0.6 gives throttle 0 and brake 0.6.
        const float axis = input->GetAxis(throttleAndBrakeAxis);
        drive.throttle = Mathf::Clamp01(axis);
        drive.brake = Mathf::Clamp01(-axis);
    }
    if (continuousForwardAndReverse)
        drive = ContinuousForwardAndReverse(drive.throttle, drive.brake, controller->speed());
    else
        drive = ReverseWithControlKey(drive.throttle, drive.brake,
                                      input->GetKey(host::KeyCode::LeftControl) ||
                                          input->GetKey(host::KeyCode::RightControl));

    controller->steerInput = steer;
    controller->throttleInput = drive.throttle;
    controller->brakeInput = drive.brake;
    controller->handbrakeInput = handbrake;

    // The flag is cleared whatever the scene, so a request made in a scene not named here is
    // dropped rather than kept for later.
    if (m_doReset)
    {
        const std::string scene = ActiveSceneName(GetWorld());
        if (scene == "MySceneMobile")
            controller->ResetVehicle();
        else if (scene == "MyStuntMobile")
        {
            // A pose never stored (no session, no checkpoint) has an all-zero rotation: the car then
            // stays where it is rather than jumping to the world origin.
            const host::Quaternion& q = m_rot;
            if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 0.0f)
                controller->ResetVehicle2(m_rot, m_pos);
        }
        m_doReset = false;
    }

    const float dt = GetWorld().GetTime().fixedDeltaTime;
    // m_doBoost stays set until the release is handled, so this block repeats on each physics step
    // while the key is held, replacing the axis throttle with full throttle. A throttle of exactly
    // -1 holds it off.
    if (m_doBoost && controller->throttleInput != -1.0f)
    {
        controller->throttleInput = 1.0f;
        controller->BoostStartVehicle();
        SetCameraMinFov(Mathf::Lerp(70.0f, 60.0f, dt));
    }
    // Comes after the start block, so a press and release that both fall between two physics steps
    // still start the boost and then end it within one step.
    if (m_doBoostEnd)
    {
        controller->BoostEndVehicle();
        m_doBoost = false;
        m_doBoostEnd = false;
        SetCameraMinFov(Mathf::Lerp(60.0f, 70.0f, dt));
    }
}

} // namespace Kestrel
