#pragma once
// ControlsPage: the settings panel's controls page ("ControlsPage", opened by "ControlsButton"): every
// action with its two keys and its game-pad button, and the player's way to bind them again. A key
// button ("ControlsKeyBoost0", "ControlsKeyBoost1": action id in upper camel case, then the slot)
// pressed by mouse, finger, Return or the pad's A opens the prompt ("ControlsPrompt"), and the next
// key pressed on the keyboard binds there: Escape or the pad's B or Start cancels, Delete empties the slot, a
// key that cannot be bound (Return, Tab, a pad button) is refused with a line and the prompt stays.
// A pad button ("ControlsPadBoost") opens the prompt for the next pad button instead: Start or
// Escape cancels, Back or Delete empties it, and a button that works the menus (the D-pad, Guide)
// or a keyboard key is refused with a line. A key or button taken from another action says so
// ("ControlsStatus"). "ControlsDefaultsButton" puts every key and button back. The bindings go to
// the host settings file (host/ui/KeyBindings.h, host/ui/PadBindings.h), so the input rig uses them
// from the next frame and they are kept across runs; the game's key table is not used. The pad's
// menu buttons (D-pad, A, B, Start) keep working the menus whatever is bound, so a player can never
// lock themselves out; the page says so.
//
// The key is read from the input rig as the player pressed it, so a scripted `key press` binds
// exactly as a keyboard (or pad) does. While the prompt shows (and for the frame after) the canvas's
// focus navigator stands still (its ring stays), so the key being bound neither moves the focus nor
// leaves the page.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/ui/KeyBindings.h"
#include "host/ui/PadBindings.h"

#include <array>
#include <cstdint>
#include <string>

namespace host
{
class Text;
}

namespace menu
{

class ControlsPage : public host::ComponentOf<ControlsPage>
{
public:
    // The keys' captions by action and slot.
    std::array<std::array<host::Handle<host::Text>, host::KeyBindings::kSlots>,
               host::KeyBindings::kActionCount>
        keyLabels;
    // The pad buttons' captions by action.
    std::array<host::Handle<host::Text>, host::KeyBindings::kActionCount> padLabels;
    host::Handle<host::GameObject> prompt;
    host::Handle<host::Text> promptText;
    host::Handle<host::Text> status;

    void OnEnable() override;
    void Update() override;

    // Bound to the key buttons, the cancel and the defaults buttons.
    void BeginCapture(int action, int slot);
    void BeginPadCapture(int action);
    void CancelCapture();
    void ResetToDefaults();

    bool Capturing() const { return m_action >= 0; }

private:
    void Apply(const host::KeyBindings& bindings);
    void ApplyPad(const host::PadBindings& bindings);
    void Refresh();
    void EndCapture();
    void OpenPrompt(int action, const std::string& text);
    void CaptureKey(int key);
    void CapturePadButton(int button);
    void SaveFailed();

    int m_action = -1;
    int m_slot = 0;
    bool m_pad = false; // the prompt waits for a pad button
    std::int64_t m_captureFrame = -1; // the frame whose press opened the prompt
    std::int64_t m_closeFrame = -1;   // the frame the capture ended; the prompt goes the frame after
};

// Builds the page on the settings panel (hidden) and returns its root; navigatorHolding gets the
// prompt, for the canvas's focus navigator's holding panels.
host::GameObject& BuildControlsPage(host::GameObject& settingsPanel,
                                    std::vector<host::Handle<host::GameObject>>& navigatorHolding);

} // namespace menu
