/*
 * Flips the state before notifying, so a listener that queries IsOn reads the new value.
 */
#include "host/ui/Toggle.h"

namespace host
{

bool Toggle::Click()
{
    if (!interactable || !IsActiveAndEnabled())
        return false;
    m_isOn = !m_isOn;
    onValueChanged.Invoke(m_isOn);
    return true;
}

} // namespace host
