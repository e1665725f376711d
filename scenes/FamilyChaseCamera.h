#pragma once
// FamilyChaseCamera: the main camera of the second vehicle family's scenes (the test course and the
// lab): a camera with the audio listener, the family's chase rig at the given height and distance,
// cast against everything but the drive surfaces and vehicles, and the pad's look stick as its
// orbit input. The rig gets its target when a vehicle spawns.

class BasicCameraInput;
class CameraControl;

namespace host
{
class World;
}

namespace scenes
{

struct FamilyChaseCamera
{
    CameraControl& rig;
    BasicCameraInput& input;
};

FamilyChaseCamera AddFamilyChaseCamera(host::World& world, float height, float distance);

} // namespace scenes
