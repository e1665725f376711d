#pragma once
// PadBindings: which game-pad button does each action of the key bindings (KeyBindings.h): one
// button per action, or none. By default A is the handbrake, B boost, X car reset and Y the camera;
// the shoulders and the stick presses are free for the player to give to steering, throttle, brake,
// pause, restart or mute. A button does one thing: binding it takes it away from the action that
// held it. The buttons that work the menus and the car keep their role whatever is bound: Start
// (pause and back), the D-pad (moves the focus), Back (repair) and Guide cannot be bound, and in
// a menu A still presses and B still goes back. Buttons are the key codes the window gives them
// (KeyCode::PadA ...). Kept in the host settings file as "pad-<id>" beside the keys ("pad-boost":
// "B", "" for none); a name that names no bindable button keeps the default (logged).
// Value type. Main thread only for Load/Save.

#include "host/ui/KeyBindings.h"

#include <array>
#include <string>

namespace host
{

class HostSettings;

class PadBindings
{
public:
    // The defaults.
    PadBindings();

    // The button's key code, or KeyCode::None.
    int Button(int action) const;
    // The action the button does, or -1.
    int Find(int button) const;
    static bool Bindable(int button);
    // Binds button to the action (KeyCode::None empties it). False (nothing changed) for a button
    // that cannot be bound. Returns through lost the action that gave the button up (-1 when none).
    bool Bind(int action, int button, int* lost = nullptr);
    void ResetToDefaults();

    // Reads "pad-<id>"; absent names keep the defaults.
    void Load(const HostSettings& settings);
    // Writes every action; false when the file could not be written.
    bool Save(HostSettings& settings) const;

    // A button as the controls page shows it: "A", "LB", "R3"; "-" for none.
    static std::string ButtonLabel(int button);

    bool operator==(const PadBindings&) const = default;

private:
    std::array<int, KeyBindings::kActionCount> m_buttons{};
};

} // namespace host
