// The camera-zone hooks of the second family.
#include "vehicle2/CameraZoneHooks.h"

#include "vehicle2/BasicCameraInput.h"
#include "vehicle2/CameraControl.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

// Lets callers that know only host::Component find the family's camera input and apply a fixed
// view to it and to the CameraControl beside it.
host::Component* FindFamilyCameraInput(const host::World& world)
{
    return world.FindObjectOfType<BasicCameraInput>();
}

void ShowFamilyFixedAngle(host::Component& cameraInput, int angle, float distance)
{
    auto* input = dynamic_cast<BasicCameraInput*>(&cameraInput);
    if (input == nullptr || angle < 0 || angle > 3)
        return;
    input->m_CameraAngle = static_cast<CamAngles>(angle);
    input->SpecificControl = true;
    // Once Initialize has stored its base distance, its next run replaces this value.
    if (CameraControl* cam = input->GetGameObject().GetComponent<CameraControl>())
        cam->distance = distance;
}
