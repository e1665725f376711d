/*
 * Puts a camera, the audio listener, the chase rig and the orbit input on one tagged object, then
 * returns the rig and input by reference so the calling scene can finish setting them up.
 */
#include "scenes/FamilyChaseCamera.h"

#include "vehicle2/BasicCameraInput.h"
#include "vehicle2/CameraControl.h"
#include "vehicle2/GlobalControl.h"

#include "host/audio/AudioListener.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/Camera.h"

namespace scenes
{

FamilyChaseCamera AddFamilyChaseCamera(host::World& world, float height, float distance)
{
    host::GameObject& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.AddComponent<host::Camera>().farClipPlane = 1500.0f;
    object.AddComponent<host::AudioListener>();
    CameraControl& rig = object.AddComponent<CameraControl>();
    rig.height = height;
    rig.distance = distance;
    // Pulled in by walls, barriers and crates, never by the ground the view cast starts on.
    rig.castMask = GlobalControl::CameraCastMask();
    BasicCameraInput& input = object.AddComponent<BasicCameraInput>();
    input.xInputAxis = "Joystick Look X";
    input.yInputAxis = "Joystick Look Y";
    // Both references point into components of the object just created, so they must not be used
    // after that object is destroyed.
    return {rig, input};
}

} // namespace scenes
