#pragma once
// Button: a pressable UI control. Press() runs the operations bound to onClick when the button is
// interactable and enabled on an active object; a press on a hidden panel's button does nothing.
// Main thread only.

#include "host/core/Component.h"
#include "host/ui/UiEvent.h"

namespace host
{

class Button : public ComponentOf<Button>
{
public:
    bool interactable = true;
    // The panel's way back: Escape (and the game pad's B) press it when it is on screen and not
    // covered (FocusNavigator).
    bool isBack = false;
    UiEvent<> onClick;

    bool CanPress() const { return interactable && IsActiveAndEnabled(); }
    // True when the listeners ran.
    bool Press();
};

} // namespace host
