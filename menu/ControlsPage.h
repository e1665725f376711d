#pragma once
// ControlsPage: the settings panel's controls page ("ControlsPage", opened by "ControlsButton"): every
// keyboard action with its two keys, and the player's way to bind them again. A key button
// ("ControlsKeyBoost0", "ControlsKeyBoost1": action id in upper camel case, then the slot) pressed
// by mouse, finger, Return or the pad's A opens the prompt ("ControlsPrompt"), and the next key
// pressed on the keyboard binds there: Escape or the pad's B cancels, Delete empties the slot, a
// key that cannot be bound (Return, Tab, a pad button) is refused with a line and the prompt stays.
// A key taken from another action says so ("ControlsStatus"). "ControlsDefaultsButton" puts every
// key back. The bindings go to the host settings file (host/ui/KeyBindings.h), so the input rig
// uses them from the next frame and they are kept across runs; the game's key table is not used.
//
// The key is read from the input rig as the player pressed it, so a scripted `key press` binds
// exactly as a keyboard does. While the prompt shows (and for the frame after) the canvas's focus
// navigator stands still (its ring stays), so the key being bound neither moves the focus nor
// leaves the page.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/ui/KeyBindings.h"

#include <array>
#include <cstdint>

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
    host::Handle<host::GameObject> prompt;
    host::Handle<host::Text> promptText;
    host::Handle<host::Text> status;

    void OnEnable() override;
    void Update() override;

    // Bound to the key buttons, the cancel and the defaults buttons.
    void BeginCapture(int action, int slot);
    void CancelCapture();
    void ResetToDefaults();

    bool Capturing() const { return m_action >= 0; }

private:
    void Apply(const host::KeyBindings& bindings);
    void Refresh();
    void EndCapture();

    int m_action = -1;
    int m_slot = 0;
    std::int64_t m_captureFrame = -1; // the frame whose press opened the prompt
    std::int64_t m_closeFrame = -1;   // the frame the capture ended; the prompt goes the frame after
};

// Builds the page on the settings panel (hidden) and returns its root; navigatorHolding gets the
// prompt, for the canvas's focus navigator's holding panels.
host::GameObject& BuildControlsPage(host::GameObject& settingsPanel,
                                    std::vector<host::Handle<host::GameObject>>& navigatorHolding);

} // namespace menu
