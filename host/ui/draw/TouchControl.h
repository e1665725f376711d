#pragma once
// TouchControl: an on-screen driving control. While a finger or the mouse holds it, it adds axisValue
// to the rig axis axisName, holds keyCode and holds the named button buttonName (each optional), the
// way a keyboard key would; letting go, or the control becoming hidden, releases it. The pointer
// layer (PointerRouter) does the holding; the painter shows a held control darker. Main thread only.

#include "host/core/Component.h"
#include "host/ui/KeyCode.h"

#include <string>

namespace host
{

class TouchControl : public ComponentOf<TouchControl>
{
public:
    std::string axisName;   // empty: feeds no axis
    float axisValue = 1.0f; // added to the axis while held (-1..1)
    int keyCode = KeyCode::None;
    std::string buttonName; // empty: holds no named button
};

} // namespace host
