#pragma once
// InputControl: the look axes for the free-look camera components: each physics step lookX and
// lookY take the on-screen joystick's "Joystick Look X" / "Joystick Look Y" (zero inside a dead zone
// of 0.2) in mobile mode, else the mouse's "Mouse X" / "Mouse Y". The last one to become active is
// the class's `instance`. Main thread only.

#include "host/core/Component.h"

class InputControl : public host::ComponentOf<InputControl>
{
public:
    static InputControl* instance;
    bool mobileMode = true;
    float deadZone = 0.2f;
    float lookX = 0.0f;
    float lookY = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};
