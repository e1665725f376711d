#pragma once
// OnScreenJoystick: the reader of an on-screen stick. The touch layer writes the stick's deflection
// (SetAxis; kept inside the unit circle); when the axis names are set, each write also feeds those
// axes of the installed input rig (Input()), so game code that reads "Joystick Look X" and
// "Joystick Look Y" sees the stick. Letting go, or hiding the stick, centres it. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Vector2.h"

#include <string>

namespace host
{

class OnScreenJoystick : public ComponentOf<OnScreenJoystick>
{
public:
    std::string xAxisName; // rig axis fed with x; empty: none
    std::string yAxisName;
    float deadZone = 0.0f; // deflections shorter than this read as centred

    Vector2 Axis() const { return m_axis; }
    void SetAxis(Vector2 axis);
    void Release() { SetAxis(Vector2::Zero()); }

    void OnDisable() override { Release(); }

private:
    Vector2 m_axis;
};

} // namespace host
