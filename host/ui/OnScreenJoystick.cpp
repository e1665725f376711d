/*
 * Cleans up a stick deflection, stores it, and passes it to the input rig under whichever axis
 * names are set.
 */
#include "host/ui/OnScreenJoystick.h"

#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace host
{

void OnScreenJoystick::SetAxis(Vector2 axis)
{
    // Only NaN differs from itself; it is read as centred.
    if (axis.x != axis.x || axis.y != axis.y)
        axis = Vector2::Zero();
    axis = Vector2::ClampMagnitude(axis, 1.0f);
    if (axis.Magnitude() < deadZone)
        axis = Vector2::Zero();
    m_axis = axis;
    InputRig* rig = Input();
    if (!xAxisName.empty())
        rig->SetAxis(xAxisName, m_axis.x);
    if (!yAxisName.empty())
        rig->SetAxis(yAxisName, m_axis.y);
}

} // namespace host
