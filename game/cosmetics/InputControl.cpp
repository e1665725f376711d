// InputControl: reading the look axes.
#include "game/cosmetics/InputControl.h"

#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

#include <cmath>

// Publishes the component enabled last through a static pointer and refreshes its look axes on
// each physics step, so readers must check the pointer for null first.
InputControl* InputControl::instance = nullptr;

void InputControl::OnEnable()
{
    instance = this;
}

void InputControl::OnDisable()
{
    // Another component may have taken over since; disabling this one must not drop that
    // registration.
    if (instance == this)
        instance = nullptr;
}

void InputControl::FixedUpdate()
{
    const host::InputRig* input = host::Input();
    if (input == nullptr)
        return;
    if (mobileMode)
    {
        const float x = input->GetAxis("Joystick Look X");
        const float y = input->GetAxis("Joystick Look Y");
        lookX = std::fabs(x) < deadZone ? 0.0f : x;
        lookY = std::fabs(y) < deadZone ? 0.0f : y;
    }
    else
    {
        lookX = input->GetAxis("Mouse X");
        lookY = input->GetAxis("Mouse Y");
    }
}
