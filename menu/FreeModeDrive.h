#pragma once
// FreeModeDrive: the free mode's way into a level. The mode button of free mode takes the player back
// to the garage (MainMenuScript_734::ModeSelectionBtn(1)); this component then offers a drive button
// there that opens the stunt park, level 15 (the level whose coins pay at once). The button shows only
// while the garage is on screen after free mode was chosen, and can be pressed only for a car the
// player owns; pressing it picks the car on show and chooses the level the way a level button does.
// Sits on an object that stays active (the menu's own). Does not own the button or the menu.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

class MainMenuScript_734;

class FreeModeDrive : public host::ComponentOf<FreeModeDrive>
{
public:
    static constexpr int kGaragePanel = 5;

    host::Handle<MainMenuScript_734> menu;      // the menu controller
    host::Handle<host::GameObject> driveButton; // shown in the garage while free mode is on offer
    int level = 15;                             // the free-drive level (global level number)

    // Bound to the free-mode button after the menu's own operation: offers the drive button.
    void Offer();
    // Bound to the drive button.
    void Drive();
    bool Offered() const { return m_offered; }

    void Update() override;

private:
    bool m_offered = false;
};
