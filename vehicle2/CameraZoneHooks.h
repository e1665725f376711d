#pragma once
// The second family's side of the level camera zones (game/CamChanger): finding the scene's chase
// camera input and applying a zone's fixed view to it. Main thread only.

namespace host
{
class Component;
class World;
} // namespace host

// The first active BasicCameraInput of the world, or nullptr.
host::Component* FindFamilyCameraInput(const host::World& world);
// Sets the fixed angle (a CamAngles value), switches the fixed angle on and sets the chase camera's
// follow distance (m). Does nothing for a component that is not a BasicCameraInput.
void ShowFamilyFixedAngle(host::Component& cameraInput, int angle, float distance);
