// KeyBindings: the desktop controls' keys, their defaults and their place in the host settings.
#include "host/ui/KeyBindings.h"

#include "host/core/Log.h"
#include "host/platform/HostSettings.h"
#include "host/ui/KeyCode.h"

#include <vector>

namespace host
{

namespace
{
using namespace KeyCode;

// The order of KeyBindings::Action.
constexpr std::array<KeyBindings::ActionInfo, KeyBindings::kActionCount> kActions{{
    {"steer-left", "Steer left", LeftArrow, {LeftArrow, A}},
    {"steer-right", "Steer right", RightArrow, {RightArrow, D}},
    {"throttle", "Accelerate", UpArrow, {UpArrow, W}},
    {"brake", "Brake / reverse", DownArrow, {DownArrow, S}},
    {"handbrake", "Handbrake", Space, {Space, None}},
    {"boost", "Boost", B, {B, None}},
    {"reset", "Reset car", Backspace, {Backspace, None}},
    {"camera", "Change camera", C, {C, None}},
    {"pause", "Pause", P, {P, None}},
    {"restart", "Restart", T, {T, None}},
    {"mute", "Mute", M, {M, None}},
}};

// Slot 0 gets the bare name and any other slot the "-2" suffix, so action 5 gives "key-boost" and
// "key-boost-2". The scheme tells just two slots apart: a larger kSlots would need more suffixes,
// or slots would share a setting.
std::string SettingName(int action, int slot)
{
    std::string name = "key-" + std::string(kActions[static_cast<std::size_t>(action)].id);
    return slot == 0 ? name : name + "-2";
}

// Shortens names for display only. Save writes the full Name instead, because FromName would not
// read "Left" or "3" back.
std::string_view ShortName(int key)
{
    switch (key)
    {
    case LeftArrow:
        return "Left";
    case RightArrow:
        return "Right";
    case UpArrow:
        return "Up";
    case DownArrow:
        return "Down";
    default:
        break;
    }
    const std::string_view name = Name(key);
    // Digit names lose their first five letters, so "Alpha3" shows as "3"; the letter key "A" is
    // too short to match the prefix.
    return name.starts_with("Alpha") ? name.substr(5) : name;
}
} // namespace

// No range check here, unlike Key: action must lie in 0 .. kActionCount - 1.
const KeyBindings::ActionInfo& KeyBindings::Info(int action)
{
    return kActions[static_cast<std::size_t>(action)];
}

KeyBindings::KeyBindings()
{
    ResetToDefaults();
}

void KeyBindings::ResetToDefaults()
{
    for (int a = 0; a < kActionCount; ++a)
        m_keys[static_cast<std::size_t>(a)] = kActions[static_cast<std::size_t>(a)].defaults;
}

int KeyBindings::Key(int action, int slot) const
{
    if (action < 0 || action >= kActionCount || slot < 0 || slot >= kSlots)
        return None;
    return m_keys[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)];
}

std::pair<int, int> KeyBindings::Find(int key) const
{
    // Without this test a search for None would stop at the first empty slot, which with the
    // defaults is the handbrake's second.
    if (key != None)
        for (int a = 0; a < kActionCount; ++a)
            for (int s = 0; s < kSlots; ++s)
                if (m_keys[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)] == key)
                    return {a, s};
    return {-1, -1};
}

bool KeyBindings::Holds(int action, int key) const
{
    // Key gives None for an empty slot or a bad action, so None is ruled out first or it would
    // count as held.
    return key != None && (Key(action, 0) == key || Key(action, 1) == key);
}

bool KeyBindings::Bindable(int key)
{
    if (key == Backspace || key == Space || key == Delete)
        return true;
    // The codes from Comma (44) to Alpha9 (57) run without a gap: four punctuation keys, then the
    // ten digits.
    if ((key >= Comma && key <= Alpha9) || (key >= A && key <= Z))
        return !Name(key).empty();
    if (key >= UpArrow && key <= PageDown)
        return true;
    if (key >= F1 && key <= F12)
        return key != F1 + 10; // F11 is the fullscreen key
    return key >= RightShift && key <= LeftAlt;
}

bool KeyBindings::Bind(int action, int slot, int key, int* lost)
{
    if (lost != nullptr)
        *lost = -1;
    if (action < 0 || action >= kActionCount || slot < 0 || slot >= kSlots || (key != None && !Bindable(key)))
        return false;
    // The sweep keeps each key in one slot at most, which Find relies on. None skips it, since
    // many slots may be empty together.
    if (key != None)
        for (int a = 0; a < kActionCount; ++a)
            for (int s = 0; s < kSlots; ++s)
            {
                int& held = m_keys[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)];
                if (held == key && (a != action || s != slot))
                {
                    held = None;
                    // A key moved between the two slots of one action is not reported as lost, as
                    // that action still has it.
                    if (lost != nullptr && a != action)
                        *lost = a;
                }
            }
    m_keys[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)] = key;
    return true;
}

void KeyBindings::Load(const HostSettings& settings)
{
    // Starting from the defaults lets absent settings keep theirs, unless another entry claims the
    // key. With only "key-boost" set to "C", boost takes C and the camera's first slot ends up
    // empty. When two entries name the same key, the one read later keeps it.
    ResetToDefaults();
    for (int a = 0; a < kActionCount; ++a)
        for (int s = 0; s < kSlots; ++s)
        {
            const std::string name = SettingName(a, s);
            if (!settings.Has(name))
                continue;
            const std::string keyName = settings.GetString(name, "");
            // An empty text is a valid choice, an emptied slot, and must not reach FromName, which
            // would report it as unknown.
            const std::optional<int> key =
                keyName.empty() ? std::optional<int>(None) : KeyCode::FromName(keyName);
            // key is tested before it is dereferenced. A refused Bind changes nothing, so the slot
            // stays as it was.
            if (!key || !Bind(a, s, *key))
                LogWarning("host settings: " + name + " names no key that can be bound ('" + keyName +
                           "'); keeping " + std::string(Name(Key(a, s))));
        }
}

bool KeyBindings::Save(HostSettings& settings) const
{
    std::vector<std::pair<std::string, std::string>> values;
    for (int a = 0; a < kActionCount; ++a)
        for (int s = 0; s < kSlots; ++s)
        {
            const int key = Key(a, s);
            // Empty slots are written too: if they were left out, the next Load would bring their
            // default keys back.
            values.emplace_back(SettingName(a, s), key == None ? std::string() : std::string(Name(key)));
        }
    return settings.SetStrings(values);
}

std::string KeyBindings::KeyLabel(int key)
{
    return key == None ? "-" : std::string(ShortName(key));
}

std::string KeyBindings::Describe(int action) const
{
    std::string text;
    // Empty slots are skipped, so an action with only its second slot filled shows that key alone,
    // without a separator.
    for (int s = 0; s < kSlots; ++s)
        if (const int key = Key(action, s); key != None)
            text += (text.empty() ? "" : " / ") + std::string(ShortName(key));
    return text.empty() ? "-" : text;
}

} // namespace host
