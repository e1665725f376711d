#pragma once
// Toggle: an on/off UI control. As with Slider, only a user's click (Click) tells the listeners of
// onValueChanged; code that sets the state does not. Main thread only.

#include "host/core/Component.h"
#include "host/ui/UiEvent.h"

namespace host
{

class Toggle : public ComponentOf<Toggle>
{
public:
    bool interactable = true;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { m_isOn = on; }
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }

    // A user's click: refused (false) unless interactable and enabled on an active object; otherwise
    // flips the state and tells the listeners.
    bool Click();

private:
    bool m_isOn = false;
};

} // namespace host
