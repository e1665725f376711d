// PadBindings: the game pad's buttons for the actions, their defaults and their place in the host
// settings.
#include "host/ui/PadBindings.h"

#include "host/core/Log.h"
#include "host/platform/HostSettings.h"
#include "host/ui/KeyCode.h"

#include <string_view>
#include <vector>

namespace host
{

namespace
{
using namespace KeyCode;

// One row of the table that decides both which buttons can be bound and how they are written.
// These names are separate from the keyboard's: "A" here is PadA, while KeyCode::FromName would
// give the letter key.
struct PadButton
{
    int code;
    std::string_view name;  // in the settings file
    std::string_view label; // on the controls page
};

// The buttons a player may bind.
constexpr std::array<PadButton, 8> kBindable{{
    {PadA, "A", "A"},
    {PadB, "B", "B"},
    {PadX, "X", "X"},
    {PadY, "Y", "Y"},
    {PadLeftShoulder, "LeftShoulder", "LB"},
    {PadRightShoulder, "RightShoulder", "RB"},
    {PadLeftStick, "LeftStick", "L3"},
    {PadRightStick, "RightStick", "R3"},
}};

// The pointer leads into the constant table and stays valid. None and buttons outside the table
// give null, which Bindable, Save and ButtonLabel build on.
const PadButton* Lookup(int code)
{
    for (const PadButton& b : kBindable)
        if (b.code == code)
            return &b;
    return nullptr;
}

std::string SettingName(int action)
{
    return "pad-" + std::string(KeyBindings::Info(action).id);
}
} // namespace

PadBindings::PadBindings()
{
    ResetToDefaults();
}

void PadBindings::ResetToDefaults()
{
    // Everything is cleared first, so actions not listed below, such as steering and pause, start
    // without a button.
    m_buttons.fill(None);
    m_buttons[KeyBindings::Handbrake] = PadA;
    m_buttons[KeyBindings::Boost] = PadB;
    m_buttons[KeyBindings::ResetCar] = PadX;
    m_buttons[KeyBindings::Camera] = PadY;
}

int PadBindings::Button(int action) const
{
    return action >= 0 && action < KeyBindings::kActionCount ? m_buttons[static_cast<std::size_t>(action)] : None;
}

int PadBindings::Find(int button) const
{
    // None would otherwise match the first action that has no button.
    if (button != None)
        for (int a = 0; a < KeyBindings::kActionCount; ++a)
            if (m_buttons[static_cast<std::size_t>(a)] == button)
                return a;
    return -1;
}

bool PadBindings::Bindable(int button)
{
    return Lookup(button) != nullptr;
}

bool PadBindings::Bind(int action, int button, int* lost)
{
    if (lost != nullptr)
        *lost = -1;
    if (action < 0 || action >= KeyBindings::kActionCount || (button != None && !Bindable(button)))
        return false;
    // Each action has one button and no button is shared, so there is at most one holder to clear.
    // Binding PadB to the camera under the defaults empties boost and returns its index, 5,
    // through lost. For None, Find gives -1 and nobody loses anything.
    if (const int holder = Find(button); holder >= 0 && holder != action)
    {
        m_buttons[static_cast<std::size_t>(holder)] = None;
        if (lost != nullptr)
            *lost = holder;
    }
    m_buttons[static_cast<std::size_t>(action)] = button;
    return true;
}

void PadBindings::Load(const HostSettings& settings)
{
    // Entries are applied in action order on top of the defaults, so a button named twice ends
    // with the later action, and an action whose default was taken stays empty unless it has its
    // own entry.
    ResetToDefaults();
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
    {
        const std::string name = SettingName(a);
        if (!settings.Has(name))
            continue;
        const std::string value = settings.GetString(name, "");
        int button = None;
        if (!value.empty())
            for (const PadButton& b : kBindable)
                if (b.name == value)
                    button = b.code;
        // An unknown name leaves button at None, which Bind would accept as a request to clear the
        // action. It is caught before Bind is called, so a misspelt name keeps the current button.
        if ((!value.empty() && button == None) || !Bind(a, button))
            LogWarning("host settings: " + name + " names no pad button that can be bound ('" + value +
                       "'); keeping " + ButtonLabel(Button(a)));
    }
}

bool PadBindings::Save(HostSettings& settings) const
{
    std::vector<std::pair<std::string, std::string>> values;
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
    {
        const PadButton* b = Lookup(Button(a));
        // An action without a button is written as an empty text, so that Load clears it instead
        // of restoring its default.
        values.emplace_back(SettingName(a), b != nullptr ? std::string(b->name) : std::string());
    }
    return settings.SetStrings(values);
}

std::string PadBindings::ButtonLabel(int button)
{
    const PadButton* b = Lookup(button);
    // Gives the short label, not the settings name: PadLeftShoulder shows as "LB" but is saved as
    // "LeftShoulder".
    return b != nullptr ? std::string(b->label) : "-";
}

} // namespace host
