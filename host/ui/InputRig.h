#pragma once
// InputRig: the game's view of its controls: named axes in [-1, 1] ("Horizontal", "Vertical",
// "Jump", "Joystick Look X"), named buttons ("Restart") and key codes (KeyCode.h). On-screen
// controls, the keyboard, mouse and game-controller layers, tests and scripts feed it at any time;
// its FrameBegin (the first thing in a frame, see World.h) latches what was fed, so every component
// of a frame reads the same state: held, pressed this frame and released this frame, the last two
// for exactly one frame. A press and release between two frames still reports one press (and one
// release) in the next. Axes read their latched value with GetAxis and the value last written with
// GetAxisRaw. A named button also reads as the axis of its name: 1 while held, added to what was
// written to the axis and clamped. Add it to the world first (before the other systems) so it
// latches before anything reads. Main thread only.
//
// Keys arrive as the player pressed them (a window's keyboard, a script's `key press`); the key
// bindings (KeyBindings.h) decide what they do. The driving keys feed the keyboard axes, ramped
// (KeyboardAxes.h) and added to "Horizontal", "Vertical" and "Jump"; an action's game key (the
// boost key B, the pause key P ...) reads as held while a key or the pad button bound to that action
// is (PadBindings.h), or while the action's own code (KeyCode::Action0 + action, what an on-screen
// button presses) is. A pad button bound to a driving action feeds the keyboard axes as its key
// would. The bindings and the ramps come from the host settings file, read again whenever it
// changes (HostSettings::Revision).

#include "host/core/WorldSystem.h"
#include "host/core/math/Vector2.h"
#include "host/ui/InputAxisSettings.h"
#include "host/ui/KeyBindings.h"
#include "host/ui/KeyCode.h"
#include "host/ui/KeyboardAxes.h"
#include "host/ui/PadBindings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

// The kind of device a player's input last came from.
enum class InputDevice
{
    None,
    Keyboard,
    Controller,
    Mouse,
    Touch,
};

class InputRig : public WorldSystem
{
public:
    InputRig();
    void FrameBegin(World& world) override;

    // --- axes
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // Clamped to [-1, 1]; a value that is not a number counts as 0 (logged).
    void SetAxis(std::string_view name, float value);
    void ConfigureAxis(std::string_view name, const InputAxisSettings& settings);

    // --- named buttons
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);

    // --- keys (codes outside 0..KeyCode::kCount - 1 read as up; pressing one is logged and ignored)
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;
    void PressKey(int key);
    void ReleaseKey(int key);
    // Some key or named button is held this frame.
    bool AnyKey() const;
    // A key went down this frame as the player pressed it (no binding applied), for a controls page
    // waiting for the key to bind; KeyCode::None when none did.
    int PhysicalKeyDown() const;

    // --- bindings (until the host settings file next changes, which reloads them)
    void SetKeyBindings(const KeyBindings& bindings);
    const KeyBindings& Bindings() const { return m_bindings; }
    void SetPadBindings(const PadBindings& bindings) { m_pad = bindings; }
    const PadBindings& PadButtons() const { return m_pad; }
    KeyboardAxes& Keyboard() { return m_keyboard; }

    // --- pointer (mouse or first finger), in pixels from the bottom-left of the window
    Vector2 PointerPosition() const { return m_pointer; }
    void SetPointerPosition(Vector2 position) { m_pointer = position; }

    // Focus lost: every held key and button is released (reported next frame) and axes go to 0.
    void ReleaseAll();

    // --- the device last used (a key or button pressed, a stick pushed, a finger down): what the
    // game shows controls for. The window's input feed notes it; scripts note it as the window would.
    InputDevice LastDevice() const { return m_lastDevice; }
    void NoteDevice(InputDevice device) { m_lastDevice = device; }

private:
    struct Control
    {
        bool rawHeld = false; // as fed
        bool pendingDown = false;
        bool pendingUp = false;
        bool held = false; // latched for this frame
        bool down = false;
        bool up = false;

        void Press();
        void Release();
        void Latch();
    };
    struct NamedButton
    {
        std::string name;
        Control control;
    };
    struct Axis
    {
        std::string name;
        float raw = 0.0f;
        float value = 0.0f; // latched
        InputAxisSettings settings;
        float keyboard = 0.0f; // the keyboard axes' share, added when read
    };

    Axis& AxisNamed(std::string_view name);
    const Axis* FindAxis(std::string_view name) const;
    Control& ButtonNamed(std::string_view name);
    const Control* FindButton(std::string_view name) const;
    float RawInput(const Axis& axis) const;
    void ReadSettings();
    void UpdateKeyboardAxes(float dt);
    bool ActionHeld(int action) const;
    bool ActionDown(int action) const;
    bool ActionUp(int action) const;
    const Control& KeyAt(int key) const { return m_keys[static_cast<std::size_t>(key)]; }

    // A dozen axes and buttons at most: a linear search beats hashing the name.
    std::vector<Axis> m_axes;
    std::vector<NamedButton> m_buttons;
    std::array<Control, KeyCode::kCount> m_keys{};
    // Keys whose latch would change anything (fed since the last frame, or down or up this frame):
    // a frame latches these and not all the table's keys.
    void ListForLatch(int key);
    std::array<std::uint16_t, KeyCode::kCount> m_keysToLatch{};
    std::array<bool, KeyCode::kCount> m_keyListed{};
    int m_keysToLatchCount = 0;
    Vector2 m_pointer;
    InputDevice m_lastDevice = InputDevice::None;

    KeyBindings m_bindings;
    PadBindings m_pad;
    KeyboardAxes m_keyboard;
    // For each game key of a bound action, that action (-1: the key reads as itself).
    std::array<std::int8_t, KeyCode::kCount> m_keyAction{};
    int m_horizontalAxis = -1; // indexes into m_axes of the keyboard axes
    int m_verticalAxis = -1;
    int m_jumpAxis = -1;
    const void* m_settingsSeen = nullptr;
    unsigned m_settingsRevision = 0;
};

} // namespace host
