#pragma once
// WorkshopLookSwitch: the look key of the development scene "VehicleWorkshop". O cycles the camera
// object through three views: the car's camera rig (chase and driver's views, C), an orbit round the
// car the rig follows (drag with the left mouse button, the wheel zooms) and a free look from where
// the camera stands (the mouse, or the look stick on a phone, through InputControl). Exactly one of
// the three components is enabled; the orbit's target follows the rig's, so the car switcher moves
// it too. Does not own the components (they sit on the camera object). Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/KeyCode.h"

class MouseOrbitImproved;
class SmoothMouseLook;

namespace Kestrel
{
class VehicleCameraController;
}

namespace scenes
{

class WorkshopLookSwitch : public host::ComponentOf<WorkshopLookSwitch>
{
public:
    enum class View
    {
        Rig,
        Orbit,
        FreeLook,
    };

    int switchKey = host::KeyCode::O;
    host::Handle<Kestrel::VehicleCameraController> rig;
    host::Handle<MouseOrbitImproved> orbit;
    host::Handle<SmoothMouseLook> look;

    View Current() const { return m_view; }
    void Select(View view);

    void Start() override;
    void Update() override;

private:
    View m_view = View::Rig;
};

} // namespace scenes
