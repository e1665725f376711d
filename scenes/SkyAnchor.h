#pragma once
// SkyAnchor: keeps its object (the sky dome and the distant silhouettes) centred on a camera, so the
// horizon never comes nearer however far the car drives. The scene builder hands it the camera;
// without one it stays where it was put. Moves late in the frame. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace host
{
class Camera;
}

namespace scenes
{

class SkyAnchor : public host::ComponentOf<SkyAnchor>
{
public:
    host::Handle<host::Camera> camera;

    void LateUpdate() override;
};

} // namespace scenes
