// SkyAnchor: the sky follows the camera.
#include "scenes/SkyAnchor.h"

#include "host/core/GameObject.h"
#include "host/render/Camera.h"

namespace scenes
{

void SkyAnchor::LateUpdate()
{
    if (const host::Camera* view = camera.Get())
        GetTransform().SetPosition(view->GetTransform().Position());
}

} // namespace scenes
