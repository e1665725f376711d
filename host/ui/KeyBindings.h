#pragma once
// KeyBindings: which keyboard keys do the desktop controls' actions: steering, throttle and brake,
// handbrake, boost, car reset, camera, pause, restart and mute. Each action has two slots (a key
// and a second key, e.g. an arrow and a letter) and stands for one "game key": the code the game's
// components read (the reset key Backspace, the boost key B, the pause key P ...). The input rig
// reads a game key through the keys bound to it, so a rebound action needs nothing changed where
// its key is read; the four driving directions and the handbrake feed the rig's keyboard axes.
//
// A key does one thing: binding it to a slot takes it away from any other slot that held it.
// Escape, Return, Tab and the mouse and pad buttons cannot be bound (they work the menus and the
// pause whatever the bindings). Kept in the host settings file as key names ("key-boost": "B",
// "key-boost-2": "" for an empty second slot); a name that names no key keeps the default (logged).
// Value type. Main thread only for Load/Save.

#include <array>
#include <string>
#include <string_view>

namespace host
{

class HostSettings;

class KeyBindings
{
public:
    enum Action
    {
        SteerLeft,
        SteerRight,
        Throttle,
        Brake,
        Handbrake,
        Boost,
        ResetCar,
        Camera,
        PauseGame,
        Restart,
        Mute,
        kActionCount,
    };
    static constexpr int kSlots = 2;

    struct ActionInfo
    {
        std::string_view id;    // settings name after "key-"
        std::string_view label; // what the controls page shows
        int gameKey;            // the code the game reads for it
        std::array<int, kSlots> defaults;
    };
    static const ActionInfo& Info(int action);

    // The defaults.
    KeyBindings();

    // KeyCode::None for an empty slot.
    int Key(int action, int slot) const;
    // The action and slot holding key, or -1 for action when none does.
    std::pair<int, int> Find(int key) const;
    bool Holds(int action, int key) const;
    // Keys a player may bind: letters, digits, punctuation, arrows, Space, Backspace, Delete, the
    // editing block, F1-F12 (F11 aside: it toggles fullscreen), shifts, controls and alts.
    static bool Bindable(int key);
    // Binds key to the slot (KeyCode::None empties it). False (and nothing changed) for a key that
    // cannot be bound. Returns through lost the action that gave the key up (-1 when none did).
    bool Bind(int action, int slot, int key, int* lost = nullptr);
    void ResetToDefaults();

    // Reads "key-<id>" and "key-<id>-2"; absent names keep the defaults.
    void Load(const HostSettings& settings);
    // Writes every slot; false when the file could not be written.
    bool Save(HostSettings& settings) const;

    // "Left / A", "Space", "-" for an action with no key.
    std::string Describe(int action) const;
    // A key as the controls page shows it: "Left", "3", "B"; "-" for none.
    static std::string KeyLabel(int key);

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<std::array<int, kSlots>, kActionCount> m_keys{};
};

} // namespace host
