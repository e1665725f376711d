// ControlsPage: the bindings listed, and bound again by the next key pressed.
#include "menu/ControlsPage.h"

#include "menu/MainMenuParts.h"

#include "host/core/World.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/Button.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"

#include <string>

namespace menu
{

namespace
{
using host::KeyBindings;
namespace Key = host::KeyCode;

constexpr host::Color kPadColour{0.20f, 0.55f, 0.42f, 1.0f}; // the pad column, apart from the keys

// "steer-left" -> "SteerLeft": the part of the key buttons' names that says the action.
std::string ObjectPart(std::string_view id)
{
    std::string out;
    bool upper = true;
    for (char c : id)
    {
        if (c == '-')
        {
            upper = true;
            continue;
        }
        // Ids must be lower-case ASCII words joined by dashes: the shift turns 's' into 'S' but
        // would garble a digit or a capital at the start of a word.
        out += upper ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return out;
}

} // namespace

// Clears what an earlier visit may have left, such as a capture cut short when the page was
// hidden, before the captions are read afresh.
void ControlsPage::OnEnable()
{
    EndCapture();
    // Hidden at once here, without the one-frame wait that Update keeps after a capture.
    if (host::GameObject* shown = prompt.Get())
        shown->SetActive(false);
    if (host::Text* line = status.Get())
        line->text = "";
    Refresh();
}

// Reads the bindings from the input rig and not from the settings file, so the captions show what
// is in force even when a save has failed. A caption whose handle is empty is skipped.
void ControlsPage::Refresh()
{
    const KeyBindings& bindings = host::Input()->Bindings();
    const host::PadBindings& pad = host::Input()->PadButtons();
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
    {
        for (int s = 0; s < KeyBindings::kSlots; ++s)
            if (host::Text* label = keyLabels[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)].Get())
                label->text = "<b>" + KeyBindings::KeyLabel(bindings.Key(a, s)) + "</b>";
        if (host::Text* label = padLabels[static_cast<std::size_t>(a)].Get())
            label->text = "<b>" + host::PadBindings::ButtonLabel(pad.Button(a)) + "</b>";
    }
}

// Called after the rig has already taken the new bindings, which is why the line can promise they
// hold for this run. After a capture it replaces the line about a key taken from another action.
void ControlsPage::SaveFailed()
{
    if (host::Text* line = status.Get())
        line->text = "The controls could not be saved: they hold until the game closes";
}

// The rig takes the bindings first, so they work even if saving fails or there is no settings
// service; in the latter case nothing is reported. Refresh comes last because it reads them back
// from the rig.
void ControlsPage::Apply(const KeyBindings& bindings)
{
    host::Input()->SetKeyBindings(bindings);
    if (host::HostSettings* settings = host::Platform().settings)
        if (!bindings.Save(*settings))
            SaveFailed();
    Refresh();
}

// The pad's counterpart of Apply, with the same order. Keys and pad buttons are separate sets,
// each saved on its own.
void ControlsPage::ApplyPad(const host::PadBindings& bindings)
{
    host::Input()->SetPadBindings(bindings);
    if (host::HostSettings* settings = host::Platform().settings)
        if (!bindings.Save(*settings))
            SaveFailed();
    Refresh();
}

// Common start of both captures. Setting m_action to a valid index is what makes Capturing() true,
// so the callers set m_pad, and m_slot for a key, before they call this.
void ControlsPage::OpenPrompt(int action, const std::string& text)
{
    m_action = action;
    // Remembered so that Update ignores key presses for the rest of this frame.
    m_captureFrame = GetWorld().GetTime().frameCount;
    m_closeFrame = -1;
    if (host::Text* line = promptText.Get())
        line->text = text;
    if (host::GameObject* shown = prompt.Get())
        shown->SetActive(true);
}

// Slot 0 is the "Key" column and slot 1 the "Second key" column.
void ControlsPage::BeginCapture(int action, int slot)
{
    m_slot = slot;
    m_pad = false;
    OpenPrompt(action, "Press a key for <b>" + std::string(KeyBindings::Info(action).label) +
                           "</b>\nEsc cancels, Delete clears");
}

// Leaves m_slot alone, as an action has one pad button and CapturePadButton never reads the slot.
void ControlsPage::BeginPadCapture(int action)
{
    m_pad = true;
    OpenPrompt(action, "Press a pad button for <b>" + std::string(KeyBindings::Info(action).label) +
                           "</b>\nStart or Esc cancels, Back clears");
}

// Stops listening but leaves the prompt showing; Update hides it in a later frame. A capture ended
// in frame 500 has its prompt hidden in frame 501. Until then the focus navigator stands still, so
// the Escape that cancelled the prompt does not also leave the page.
void ControlsPage::EndCapture()
{
    m_action = -1;
    m_closeFrame = GetWorld().GetTime().frameCount;
}

// The check keeps a late press on Cancel from moving m_closeFrame and holding a closing prompt
// open longer.
void ControlsPage::CancelCapture()
{
    if (Capturing())
        EndCapture();
}

// Default-constructed sets hold the default bindings. They go through the same path as a player's
// own choice, so the rig and the captions follow as well as the file.
void ControlsPage::ResetToDefaults()
{
    ApplyPad(host::PadBindings{});
    Apply(KeyBindings{});
    if (host::Text* line = status.Get())
        line->text = "Every key and pad button is back to its default";
}

// Runs in one of two states: with no capture it only puts away a finished prompt, and during one
// it waits for a press and hands it to the key or the pad handler.
void ControlsPage::Update()
{
    const std::int64_t frame = GetWorld().GetTime().frameCount;
    if (!Capturing())
    {
        // Strictly later than the closing frame, so a capture that ended earlier in this same
        // frame keeps its prompt until the next.
        if (host::GameObject* shown = prompt.Get();
            shown != nullptr && shown->ActiveSelf() && frame > m_closeFrame)
            shown->SetActive(false);
        return;
    }
    if (frame == m_captureFrame)
        return; // the press that opened the prompt is not the key to bind
    // One call reports keyboard keys and pad buttons alike, so both handlers must deal with codes
    // from the other device.
    const int key = host::Input()->PhysicalKeyDown();
    if (key == Key::None)
        return;
    if (m_pad)
        CapturePadButton(key);
    else
        CaptureKey(key);
}

// A press ends in one of three ways: it cancels, it is refused and the prompt keeps waiting, or it
// is bound and the prompt closes.
void ControlsPage::CaptureKey(int key)
{
    host::Text* line = status.Get();
    // The pad's B and Start cancel here too, so a player who opened the prompt with the pad can
    // leave it without a keyboard. This comes before the Bindable test, which could otherwise
    // answer them with a refusal.
    if (key == Key::Escape || key == Key::PadB || key == Key::PadStart)
        return EndCapture();
    // Delete skips the test because it means "empty this slot"; it follows that Delete itself can
    // never be bound from this page.
    if (key != Key::Delete && !KeyBindings::Bindable(key))
    {
        // A key without a name in the table is called "That key", so the line never starts with a
        // blank.
        if (line != nullptr)
            line->text = (Key::Name(key).empty() ? std::string("That key") : std::string(Key::Name(key))) +
                         " cannot be bound: it works the menus and the pause";
        // Returning without EndCapture keeps the action and slot, so the next press is tried in
        // their place.
        return;
    }
    // A copy is changed, and the rig keeps its old bindings until Apply hands the whole set over.
    KeyBindings bindings = host::Input()->Bindings();
    // Stays -1 unless Bind reports the action that lost the key, and the status line below relies
    // on that.
    int lost = -1;
    (void)bindings.Bind(m_action, m_slot, key == Key::Delete ? Key::None : key, &lost);
    if (line != nullptr)
        line->text = lost >= 0
                         ? KeyBindings::KeyLabel(key) + " was " + std::string(KeyBindings::Info(lost).label) +
                               "'s key; it is " + std::string(KeyBindings::Info(m_action).label) + "'s now"
                         : "";
    // Must come after the status line, which still needs m_action, as EndCapture resets it to -1.
    // Apply follows so that a failed save has the last word in the status line.
    EndCapture();
    Apply(bindings);
}

// Works like CaptureKey, but the pad's B is not a cancel here: it goes on to the Bindable test
// like other buttons.
void ControlsPage::CapturePadButton(int button)
{
    host::Text* line = status.Get();
    if (button == Key::Escape || button == Key::PadStart)
        return EndCapture();
    const bool clear = button == Key::Delete || button == Key::PadBack;
    if (!clear && !host::PadBindings::Bindable(button))
    {
        // Tells two mistakes apart: a code from JoystickButton0 to JoystickButton19 is a pad
        // button with a fixed job, and other codes get a reminder to use the pad.
        if (line != nullptr)
            line->text = button >= Key::JoystickButton0 && button <= Key::JoystickButton19
                             ? "That button cannot be bound: Start, Back, Guide and the D-pad keep their jobs"
                             : "Press a button on the pad (Start or Esc cancels)";
        return;
    }
    host::PadBindings bindings = host::Input()->PadButtons();
    int lost = -1;
    (void)bindings.Bind(m_action, clear ? Key::None : button, &lost);
    if (line != nullptr)
        line->text = lost >= 0 ? host::PadBindings::ButtonLabel(button) + " was " +
                                     std::string(KeyBindings::Info(lost).label) + "'s button; it is " +
                                     std::string(KeyBindings::Info(m_action).label) + "'s now"
                               : "";
    // The same order as in CaptureKey: status line, then EndCapture, then the bindings.
    EndCapture();
    ApplyPad(bindings);
}

// Builds the rows first and the prompt last, so the prompt is a later child of the page than the
// buttons it covers. The captions start as "-" and get their real text from Refresh when the page
// is enabled.
host::GameObject& BuildControlsPage(host::GameObject& settingsPanel,
                                    std::vector<host::Handle<host::GameObject>>& navigatorHolding)
{
    // Opaque over the settings, so only the page's own buttons take presses and the back key.
    host::GameObject& page = MakePanel(settingsPanel, "ControlsPage", false, {0.03f, 0.05f, 0.10f, 1.0f});
    auto& controls = page.AddComponent<ControlsPage>();
    // The button callbacks hold this handle instead of a pointer, so a press after the component
    // is gone does nothing.
    const host::Handle<ControlsPage> handle(&controls);
    PanelTitle(page, "ControlsTitle", "CONTROLS");

    // Two columns of rows: a caption, the action's two keys and its pad button.
    constexpr int kRows = (KeyBindings::kActionCount + 1) / 2;
    constexpr float kButtonWidth = 120.0f;
    for (int column = 0; column < 2; ++column)
    {
        const float x = column == 0 ? -265.0f : 315.0f;
        const char* heads[] = {"Key", "Second key", "Pad"};
        // These must match the button positions below: the keys sit at x - 60 and x - 60 + 125 = x
        // + 65, the pad button at x + 195. In the left column that is -325, -200 and -70.
        const float offsets[] = {-60.0f, 65.0f, 195.0f};
        for (int h = 0; h < 3; ++h)
            MakeLabel(page, "ControlsHead" + std::to_string(column) + std::to_string(h), heads[h],
                      {{0.5f, 0.5f}, {x + offsets[h], 248.0f}, {kButtonWidth, 26.0f}}, 18, theme::kText);
    }
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
    {
        // The first kRows actions fill the left column and the rest the right; kRows is rounded
        // up, so an odd action out goes left.
        const float x = a < kRows ? -265.0f : 315.0f;
        // Rows are 72 apart, at 200, 128, 56 and so on; the remainder starts the right column at
        // 200 again.
        const float y = 200.0f - 72.0f * static_cast<float>(a % kRows);
        const std::string id = ObjectPart(KeyBindings::Info(a).id);
        MakeLabel(page, "ControlsAction" + id, std::string(KeyBindings::Info(a).label),
                  {{0.5f, 0.5f}, {x - 220.0f, y}, {170.0f, 64.0f}}, 24, theme::kText,
                  host::TextAnchor::MiddleRight);
        auto caption = [](host::Button& button)
        {
            host::Text* text = ButtonLabel(button);
            text->fontSize = 22; // "Backspace" on one line
            return host::Handle<host::Text>(text);
        };
        for (int s = 0; s < KeyBindings::kSlots; ++s)
        {
            host::Button& key =
                MakeButton(page, "ControlsKey" + id + std::to_string(s), "-",
                           {{0.5f, 0.5f}, {x - 60.0f + 125.0f * static_cast<float>(s), y}, {kButtonWidth, 64.0f}},
                           s == 0 ? theme::kButton : theme::kQuiet,
                           [handle, a, s]
                           {
                               if (ControlsPage* p = handle.Get())
                                   p->BeginCapture(a, s);
                           });
            // Refresh finds the caption only through this handle; without it the button would go
            // on showing "-".
            controls.keyLabels[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)] = caption(key);
        }
        host::Button& pad = MakeButton(page, "ControlsPad" + id, "-",
                                       {{0.5f, 0.5f}, {x + 195.0f, y}, {kButtonWidth, 64.0f}}, kPadColour,
                                       [handle, a]
                                       {
                                           if (ControlsPage* p = handle.Get())
                                               p->BeginPadCapture(a);
                                       });
        controls.padLabels[static_cast<std::size_t>(a)] = caption(pad);
    }
    const host::Color note{0.8f, 0.85f, 0.95f, 1.0f};
    MakeLabel(page, "ControlsFixedKeys",
              "Always: Esc pause and back, Return press, Tab and arrows move, F11 fullscreen",
              {{0.5f, 0.5f}, {0.0f, -214.0f}, {1100.0f, 26.0f}}, 18, note);
    MakeLabel(page, "ControlsPadKeys",
              "Pad, always: D-pad moves, A presses, B goes back, Start pauses, Back repairs; sticks and "
              "triggers drive",
              {{0.5f, 0.5f}, {0.0f, -240.0f}, {1100.0f, 26.0f}}, 18, note);
    controls.status = host::Handle<host::Text>(&MakeLabel(
        page, "ControlsStatus", "", {{0.5f, 0.5f}, {0.0f, -272.0f}, {700.0f, 30.0f}}, 22, theme::kTitle));
    MakeButton(page, "ControlsDefaultsButton", "Defaults", {{1.0f, 0.0f}, {-135.0f, 58.0f}, {230.0f, 76.0f}},
               theme::kQuiet,
               [handle]
               {
                   if (ControlsPage* p = handle.Get())
                       p->ResetToDefaults();
               });
    BackButton(page, "ControlsBackButton",
               [page = page.GetHandle()]
               {
                   // Only hides the page, so opening it again runs OnEnable and refreshes the
                   // captions.
                   if (host::GameObject* p = page.Get())
                       p->SetActive(false);
               });

    // The prompt covers the page while it waits for a key; a pointer cancels with its button.
    host::GameObject& prompt = MakePanel(page, "ControlsPrompt", false, {0.0f, 0.0f, 0.0f, 0.75f});
    MakePicture(prompt, "ControlsPromptBox", {{0.5f, 0.5f}, {}, {700.0f, 260.0f}}, nullptr, theme::kDialog,
                true);
    controls.promptText = host::Handle<host::Text>(
        &MakeLabel(prompt, "ControlsPromptText", "", {{0.5f, 0.5f}, {0.0f, 40.0f}, {660.0f, 120.0f}}, 34));
    MakeButton(prompt, "ControlsCancelButton", "Cancel", {{0.5f, 0.5f}, {0.0f, -70.0f}, {230.0f, 70.0f}},
               theme::kQuiet,
               [handle]
               {
                   if (ControlsPage* p = handle.Get())
                       p->CancelCapture();
               });
    controls.prompt = prompt.GetHandle();
    // The navigator is held by the prompt being shown and not by Capturing(), which is why
    // EndCapture leaves hiding it to Update.
    navigatorHolding.push_back(prompt.GetHandle());
    return page;
}

} // namespace menu
