#pragma once
// GarageCaption: the garage's caption for the car on show: its name and where it sits in the line-up
// ("Car 2 of 8"). Follows the menu's record of the car on show every frame while the garage is on
// screen; the menu itself never reads a car's name. Sits on the garage panel. Does not own the labels
// or the menu. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

class MainMenuScript_734;
namespace host
{
class Text;
}

class GarageCaption : public host::ComponentOf<GarageCaption>
{
public:
    host::Handle<MainMenuScript_734> menu;
    host::Handle<host::Text> carName;  // "Sprinter"
    host::Handle<host::Text> position; // "Car 1 of 8"

    void Update() override;
};
