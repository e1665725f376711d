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

constexpr int kPadB = Key::JoystickButton0 + 1;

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
        out += upper ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return out;
}

} // namespace

void ControlsPage::OnEnable()
{
    EndCapture();
    if (host::GameObject* shown = prompt.Get())
        shown->SetActive(false);
    if (host::Text* line = status.Get())
        line->text = "";
    Refresh();
}

void ControlsPage::Refresh()
{
    const KeyBindings& bindings = host::Input()->Bindings();
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
        for (int s = 0; s < KeyBindings::kSlots; ++s)
            if (host::Text* label = keyLabels[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)].Get())
                label->text = "<b>" + KeyBindings::KeyLabel(bindings.Key(a, s)) + "</b>";
}

void ControlsPage::Apply(const KeyBindings& bindings)
{
    host::Input()->SetKeyBindings(bindings);
    if (host::HostSettings* settings = host::Platform().settings)
        if (!bindings.Save(*settings))
            if (host::Text* line = status.Get())
                line->text = "The keys could not be saved: they hold until the game closes";
    Refresh();
}

void ControlsPage::BeginCapture(int action, int slot)
{
    m_action = action;
    m_slot = slot;
    m_captureFrame = GetWorld().GetTime().frameCount;
    m_closeFrame = -1;
    if (host::Text* text = promptText.Get())
        text->text = "Press a key for <b>" + std::string(KeyBindings::Info(action).label) +
                     "</b>\nEsc cancels, Delete clears";
    if (host::GameObject* shown = prompt.Get())
        shown->SetActive(true);
}

void ControlsPage::EndCapture()
{
    m_action = -1;
    m_closeFrame = GetWorld().GetTime().frameCount;
}

void ControlsPage::CancelCapture()
{
    if (Capturing())
        EndCapture();
}

void ControlsPage::ResetToDefaults()
{
    Apply(KeyBindings{});
    if (host::Text* line = status.Get())
        line->text = "Every key is back to its default";
}

void ControlsPage::Update()
{
    const std::int64_t frame = GetWorld().GetTime().frameCount;
    if (!Capturing())
    {
        if (host::GameObject* shown = prompt.Get();
            shown != nullptr && shown->ActiveSelf() && frame > m_closeFrame)
            shown->SetActive(false);
        return;
    }
    if (frame == m_captureFrame)
        return; // the press that opened the prompt is not the key to bind
    const int key = host::Input()->PhysicalKeyDown();
    if (key == Key::None)
        return;
    host::Text* line = status.Get();
    if (key == Key::Escape || key == kPadB)
        return EndCapture();
    if (key != Key::Delete && !KeyBindings::Bindable(key))
    {
        if (line != nullptr)
            line->text = (Key::Name(key).empty() ? std::string("That key") : std::string(Key::Name(key))) +
                         " cannot be bound: it works the menus and the pause";
        return;
    }
    KeyBindings bindings = host::Input()->Bindings();
    int lost = -1;
    (void)bindings.Bind(m_action, m_slot, key == Key::Delete ? Key::None : key, &lost);
    if (line != nullptr)
        line->text = lost >= 0
                         ? KeyBindings::KeyLabel(key) + " was " + std::string(KeyBindings::Info(lost).label) +
                               "'s key; it is " + std::string(KeyBindings::Info(m_action).label) + "'s now"
                         : "";
    EndCapture();
    Apply(bindings);
}

host::GameObject& BuildControlsPage(host::GameObject& settingsPanel,
                                    std::vector<host::Handle<host::GameObject>>& navigatorHolding)
{
    // Opaque over the settings, so only the page's own buttons take presses and the back key.
    host::GameObject& page = MakePanel(settingsPanel, "ControlsPage", false, {0.03f, 0.05f, 0.10f, 1.0f});
    auto& controls = page.AddComponent<ControlsPage>();
    const host::Handle<ControlsPage> handle(&controls);
    PanelTitle(page, "ControlsTitle", "CONTROLS");

    // Two columns of rows: a caption and the action's two keys.
    constexpr int kRows = (KeyBindings::kActionCount + 1) / 2;
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
    {
        const float x = a < kRows ? -265.0f : 265.0f;
        const float y = 200.0f - 72.0f * static_cast<float>(a % kRows);
        const std::string id = ObjectPart(KeyBindings::Info(a).id);
        MakeLabel(page, "ControlsAction" + id, std::string(KeyBindings::Info(a).label),
                  {{0.5f, 0.5f}, {x - 135.0f, y}, {210.0f, 64.0f}}, 26, theme::kText,
                  host::TextAnchor::MiddleRight);
        for (int s = 0; s < KeyBindings::kSlots; ++s)
        {
            host::Button& key =
                MakeButton(page, "ControlsKey" + id + std::to_string(s), "-",
                           {{0.5f, 0.5f}, {x + 45.0f + 140.0f * static_cast<float>(s), y}, {130.0f, 64.0f}},
                           s == 0 ? theme::kButton : theme::kQuiet,
                           [handle, a, s]
                           {
                               if (ControlsPage* p = handle.Get())
                                   p->BeginCapture(a, s);
                           });
            host::Text* caption = ButtonLabel(key);
            caption->fontSize = 22; // "Backspace" on one line
            controls.keyLabels[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)] =
                host::Handle<host::Text>(caption);
        }
    }
    const host::Color note{0.8f, 0.85f, 0.95f, 1.0f};
    MakeLabel(page, "ControlsFixedKeys",
              "Always: Esc pause and back, Return press, Tab and arrows move, F11 fullscreen",
              {{0.5f, 0.5f}, {0.0f, -214.0f}, {1100.0f, 26.0f}}, 18, note);
    MakeLabel(page, "ControlsPadKeys",
              "Pad: sticks and triggers drive, A handbrake, B boost, X reset, Y camera, Start pause",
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
    navigatorHolding.push_back(prompt.GetHandle());
    return page;
}

} // namespace menu
