#pragma once
// MenuPlaceholder: the stand-in main menu until the real menu (garage, modes, tiers) lands: it lets
// the player pick a mode, a car and a level and starts the level at once. It writes the same keys the
// real menu writes ("Mode", "CarSelected", "LevelSelected") and applies the menu's start rule for the
// master volume (a stored 0 means never set: full volume), which also brings the sound back after a
// failed level silenced it. It sends no menu events and calls no ads; those belong to the real
// menu. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <string>

namespace host
{
class Text;
}

class MenuPlaceholder : public host::ComponentOf<MenuPlaceholder>
{
public:
    host::Handle<host::Text> coinsText;     // the balance, refreshed every frame
    host::Handle<host::Text> selectionText; // what is chosen

    void Start() override;
    void Update() override;

    void ChooseMode(int mode);
    void ChooseCar(int car);
    // Stores the level and loads scene (the stunt scene unless another is named).
    void ChooseLevel(int level, const std::string& scene = "MyStuntMobile");

private:
    void ShowSelection();
};
