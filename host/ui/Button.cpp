/*
 * Runs the click listeners only while the button can be pressed.
 */
#include "host/ui/Button.h"

namespace host
{

bool Button::Press()
{
    if (!CanPress())
        return false;
    onClick.Invoke();
    return true;
}

} // namespace host
