// BasicCameraInput: orbit input from the rig or a fixed angle.
#include "vehicle2/BasicCameraInput.h"

#include "vehicle2/CameraControl.h"

#include "host/core/GameObject.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

// Writes the chase camera's orbit input each fixed step, either from two rig axes or as a constant
// diagonal. Start has to find the CameraControl first; without one FixedUpdate does nothing.
void BasicCameraInput::Start()
{
    cam = GetGameObject().GetComponent<CameraControl>();
}

void BasicCameraInput::FixedUpdate()
{
    if (cam == nullptr)
        return;
    if (!xInputAxis.empty() && !yInputAxis.empty() && !SpecificControl)
    {
        const host::InputRig& rig = *host::Input();
        cam->xInput = rig.GetAxis(xInputAxis);
        cam->yInput = rig.GetAxis(yInputAxis);
        return;
    }
    // Rows follow the CamAngles values: BackRight (3) gives x 1, y -1.
    static constexpr float kAngles[4][2] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    const int a = static_cast<int>(m_CameraAngle);
    cam->xInput = kAngles[a][0];
    cam->yInput = kAngles[a][1];
}
