// WorkshopLookSwitch: one camera object, three ways of looking.
#include "scenes/WorkshopLookSwitch.h"

#include "game/cosmetics/MouseOrbitImproved.h"
#include "game/cosmetics/SmoothMouseLook.h"
#include "vehicle/VehicleCameraController.h"

#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace scenes
{

void WorkshopLookSwitch::Start()
{
    Select(m_view);
}

void WorkshopLookSwitch::Select(View view)
{
    m_view = view;
    Kestrel::VehicleCameraController* chase = rig.Get();
    MouseOrbitImproved* around = orbit.Get();
    SmoothMouseLook* free = look.Get();
    // Off first, then on: the one switched on starts from where the camera stands now.
    if (chase != nullptr && view != View::Rig)
        chase->SetEnabled(false);
    if (around != nullptr && view != View::Orbit)
        around->SetEnabled(false);
    if (free != nullptr && view != View::FreeLook)
        free->SetEnabled(false);
    if (around != nullptr && view == View::Orbit)
    {
        around->target = chase != nullptr ? chase->target : host::Handle<host::GameObject>();
        around->SetEnabled(true);
    }
    if (free != nullptr && view == View::FreeLook)
        free->SetEnabled(true);
    if (chase != nullptr && view == View::Rig)
        chase->SetEnabled(true);
}

void WorkshopLookSwitch::Update()
{
    const host::InputRig* input = host::Input();
    if (input != nullptr && input->GetKeyDown(switchKey))
        Select(m_view == View::Rig ? View::Orbit : m_view == View::Orbit ? View::FreeLook : View::Rig);
    // The car switcher retargets the rig; the orbit goes round the same car.
    if (MouseOrbitImproved* around = orbit.Get(); around != nullptr && m_view == View::Orbit)
        if (const Kestrel::VehicleCameraController* chase = rig.Get())
            around->target = chase->target;
}

} // namespace scenes
