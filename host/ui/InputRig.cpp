/*
 * Collects input as it arrives and turns it, once a frame, into the state that readers see.
 * Presses and releases only set raw and pending flags; FrameBegin latches them, reloads changed
 * settings, works out the keyboard axes from the latched actions and then moves the named axes,
 * each step using the one before. Key queries go through m_keyAction: the game key of a bound
 * action answers for that action's keys, pad button and own code, while other keys answer for
 * themselves.
 */
#include "host/ui/InputRig.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"

#include <algorithm>
#include <string>

namespace host
{

void InputRig::Control::Press()
{
    if (rawHeld)
        return; // a held key repeating is not a new press
    rawHeld = true;
    pendingDown = true;
}

void InputRig::Control::Release()
{
    if (!rawHeld)
        return;
    rawHeld = false;
    pendingUp = true;
}

// After a press and release between two frames, down and up are both true while held is false, so
// down does not imply held.
void InputRig::Control::Latch()
{
    down = pendingDown;
    up = pendingUp;
    held = rawHeld;
    pendingDown = false;
    pendingUp = false;
}

void InputRig::FrameBegin(World& world)
{
    // Shortens the list in place: kept never passes i, so no unread entry is overwritten. A key
    // with down or up set stays listed for one more frame, since only another latch clears those
    // flags.
    int kept = 0;
    for (int i = 0; i < m_keysToLatchCount; ++i)
    {
        const std::uint16_t code = m_keysToLatch[static_cast<std::size_t>(i)];
        Control& key = m_keys[code];
        key.Latch();
        if (key.down || key.up)
            m_keysToLatch[static_cast<std::size_t>(kept++)] = code; // cleared by the next latch
        else
            m_keyListed[code] = false;
    }
    m_keysToLatchCount = kept;
    for (NamedButton& button : m_buttons)
        button.control.Latch();

    // Runs before the axes are worked out, so changed bindings and ramps count in this same frame.
    ReadSettings();
    const float dt = world.GetTime().unscaledDeltaTime;
    UpdateKeyboardAxes(dt);
    for (Axis& axis : m_axes)
    {
        const float target = RawInput(axis);
        const InputAxisSettings& s = axis.settings;
        // Without sensitivity the axis takes its input at once and gravity has no effect.
        if (s.sensitivity <= 0.0f)
        {
            axis.value = target;
            continue;
        }
        // With snap, an axis at -0.6 given an input of 1 starts again from 0 instead of first
        // working its way back.
        if (s.snap && target != 0.0f && axis.value != 0.0f && (target > 0.0f) != (axis.value > 0.0f))
            axis.value = 0.0f;
        // At sensitivity 3 and a frame of 0.02 s the value moves by at most 0.06, and stops at the
        // target.
        if (target != 0.0f)
            axis.value = Mathf::MoveTowards(axis.value, target, s.sensitivity * dt);
        else
            axis.value = s.gravity > 0.0f ? Mathf::MoveTowards(axis.value, 0.0f, s.gravity * dt) : 0.0f;
    }
}

// Keeps indexes and not pointers, because adding an axis can move the vector's elements.
InputRig::InputRig()
{
    // Made once, so a frame never adds an axis; indexes stay good as the list grows.
    auto index = [this](std::string_view name)
    {
        AxisNamed(name);
        return static_cast<int>(FindAxis(name) - m_axes.data());
    };
    m_horizontalAxis = index("Horizontal");
    m_verticalAxis = index("Vertical");
    m_jumpAxis = index("Jump");
    // Needed even for default bindings: m_keyAction starts out as zeros, which would tie every key
    // to action 0 until this fills it with -1.
    SetKeyBindings(KeyBindings{});
}

void InputRig::ReadSettings()
{
    const HostSettings* settings = Platform().settings;
    // The object is compared as well as the revision, since another settings object could carry
    // the same number.
    if (settings == nullptr || (settings == m_settingsSeen && settings->Revision() == m_settingsRevision))
        return;
    m_settingsSeen = settings;
    m_settingsRevision = settings->Revision();
    KeyBindings bindings;
    bindings.Load(*settings);
    if (!(bindings == m_bindings))
        SetKeyBindings(bindings);
    m_pad.Load(*settings);
    m_keyboard.Load(*settings);
}

void InputRig::SetKeyBindings(const KeyBindings& bindings)
{
    m_bindings = bindings;
    // Cleared first so that no game key stays tied to an earlier set. Actions before Boost get no
    // entry here; where two actions share a game key, the later one wins.
    m_keyAction.fill(-1);
    for (int a = KeyBindings::Boost; a < KeyBindings::kActionCount; ++a)
        m_keyAction[static_cast<std::size_t>(KeyBindings::Info(a).gameKey)] = static_cast<std::int8_t>(a);
}

// Any one source is enough: a bound key, the pad button or the action's own code. All are latched
// states, so the answer holds for the whole frame.
bool InputRig::ActionHeld(int action) const
{
    for (int s = 0; s < KeyBindings::kSlots; ++s)
        if (const int key = m_bindings.Key(action, s); key != KeyCode::None && KeyAt(key).held)
            return true;
    if (const int button = m_pad.Button(action); button != KeyCode::None && KeyAt(button).held)
        return true;
    return KeyAt(KeyCode::Action0 + action).held;
}

bool InputRig::ActionDown(int action) const
{
    // Down when one of its keys went down and none was held already: a second key joining the first
    // is no new press.
    bool down = false;
    // Notes in down whether the key went down this frame, and returns true if it was held from
    // before, which rules out a new press whatever the other keys did.
    auto look = [&](int key)
    {
        const Control& control = KeyAt(key);
        down = down || control.down;
        return control.held && !control.down;
    };
    for (int s = 0; s < KeyBindings::kSlots; ++s)
        if (const int key = m_bindings.Key(action, s); key != KeyCode::None && look(key))
            return false;
    if (const int button = m_pad.Button(action); button != KeyCode::None && look(button))
        return false;
    // look has to run before down is read, as it may set it; && evaluates left to right, so the
    // order of the operands matters.
    return !look(KeyCode::Action0 + action) && down;
}

// The action ends only when its last source lets go: with two bound keys held, releasing one
// reports nothing.
bool InputRig::ActionUp(int action) const
{
    if (ActionHeld(action))
        return false; // the other key still holds it
    for (int s = 0; s < KeyBindings::kSlots; ++s)
        if (const int key = m_bindings.Key(action, s); key != KeyCode::None && KeyAt(key).up)
            return true;
    if (const int button = m_pad.Button(action); button != KeyCode::None && KeyAt(button).up)
        return true;
    return KeyAt(KeyCode::Action0 + action).up;
}

// Uses latched actions, so it must follow the latching in FrameBegin. The results go into a field
// of their own, which lets them add to what SetAxis wrote without overwriting it.
void InputRig::UpdateKeyboardAxes(float dt)
{
    m_keyboard.Update(dt, ActionHeld(KeyBindings::SteerLeft), ActionHeld(KeyBindings::SteerRight),
                      ActionHeld(KeyBindings::Throttle), ActionHeld(KeyBindings::Brake),
                      ActionHeld(KeyBindings::Handbrake));
    m_axes[static_cast<std::size_t>(m_horizontalAxis)].keyboard = m_keyboard.Horizontal();
    m_axes[static_cast<std::size_t>(m_verticalAxis)].keyboard = m_keyboard.Vertical();
    m_axes[static_cast<std::size_t>(m_jumpAxis)].keyboard = m_keyboard.Handbrake();
}

// The list is enough to search, because FrameBegin keeps a key on it while its down flag is set.
// If several went down, the one listed first is returned.
int InputRig::PhysicalKeyDown() const
{
    for (int i = 0; i < m_keysToLatchCount; ++i)
        if (const int code = m_keysToLatch[static_cast<std::size_t>(i)]; m_keys[static_cast<std::size_t>(code)].down)
            return code;
    return KeyCode::None;
}

float InputRig::RawInput(const Axis& axis) const
{
    float value = axis.raw;
    // Reads the state as fed, not as latched, so GetAxisRaw sees a button before the next frame
    // does. A held button over a written -1 gives 0.
    if (const Control* button = FindButton(axis.name); button != nullptr && button->rawHeld)
        value += 1.0f;
    value = Mathf::Clamp(value, -1.0f, 1.0f);
    // A value exactly at the dead zone passes, and values beyond it are not rescaled.
    return Mathf::Abs(value) < axis.settings.deadZone ? 0.0f : value;
}

// The reference holds only until another axis is added, so use it at once.
InputRig::Axis& InputRig::AxisNamed(std::string_view name)
{
    auto it = std::find_if(m_axes.begin(), m_axes.end(), [&](const Axis& a) { return a.name == name; });
    if (it != m_axes.end())
        return *it;
    m_axes.push_back(Axis{std::string(name), 0.0f, 0.0f, {}});
    return m_axes.back();
}

const InputRig::Axis* InputRig::FindAxis(std::string_view name) const
{
    auto it = std::find_if(m_axes.begin(), m_axes.end(), [&](const Axis& a) { return a.name == name; });
    return it == m_axes.end() ? nullptr : &*it;
}

InputRig::Control& InputRig::ButtonNamed(std::string_view name)
{
    auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                           [&](const NamedButton& b) { return b.name == name; });
    if (it != m_buttons.end())
        return it->control;
    m_buttons.push_back(NamedButton{std::string(name), {}});
    // An axis of the same name must exist to carry the button's 1 into GetAxis.
    AxisNamed(name);
    return m_buttons.back().control;
}

const InputRig::Control* InputRig::FindButton(std::string_view name) const
{
    auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                           [&](const NamedButton& b) { return b.name == name; });
    return it == m_buttons.end() ? nullptr : &it->control;
}

float InputRig::GetAxis(std::string_view name) const
{
    const Axis* axis = FindAxis(name);
    return axis != nullptr ? Mathf::Clamp(axis->value + axis->keyboard, -1.0f, 1.0f) : 0.0f;
}

float InputRig::GetAxisRaw(std::string_view name) const
{
    const Axis* axis = FindAxis(name);
    return axis != nullptr ? Mathf::Clamp(RawInput(*axis) + axis->keyboard, -1.0f, 1.0f) : 0.0f;
}

void InputRig::SetAxis(std::string_view name, float value)
{
    // Only NaN differs from itself.
    if (value != value)
    {
        LogWarning("input axis '" + std::string(name) + "' was fed a value that is not a number");
        value = 0.0f;
    }
    AxisNamed(name).raw = Mathf::Clamp(value, -1.0f, 1.0f);
}

void InputRig::ConfigureAxis(std::string_view name, const InputAxisSettings& settings)
{
    AxisNamed(name).settings = settings;
}

bool InputRig::GetButton(std::string_view name) const
{
    const Control* c = FindButton(name);
    return c != nullptr && c->held;
}

bool InputRig::GetButtonDown(std::string_view name) const
{
    const Control* c = FindButton(name);
    return c != nullptr && c->down;
}

bool InputRig::GetButtonUp(std::string_view name) const
{
    const Control* c = FindButton(name);
    return c != nullptr && c->up;
}

void InputRig::PressButton(std::string_view name)
{
    ButtonNamed(name).Press();
}

void InputRig::ReleaseButton(std::string_view name)
{
    ButtonNamed(name).Release();
}

namespace
{
bool InRange(int key)
{
    return key >= 0 && key < KeyCode::kCount;
}
} // namespace

// A game key tied to an action does not read its own physical state: once the action is bound
// elsewhere, pressing the game key itself no longer counts.
bool InputRig::GetKey(int key) const
{
    if (!InRange(key))
        return false;
    const int action = m_keyAction[static_cast<std::size_t>(key)];
    return action >= 0 ? ActionHeld(action) : KeyAt(key).held;
}

bool InputRig::GetKeyDown(int key) const
{
    if (!InRange(key))
        return false;
    const int action = m_keyAction[static_cast<std::size_t>(key)];
    return action >= 0 ? ActionDown(action) : KeyAt(key).down;
}

bool InputRig::GetKeyUp(int key) const
{
    if (!InRange(key))
        return false;
    const int action = m_keyAction[static_cast<std::size_t>(key)];
    return action >= 0 ? ActionUp(action) : KeyAt(key).up;
}

void InputRig::PressKey(int key)
{
    if (!InRange(key))
    {
        LogWarning("input rig: key code " + std::to_string(key) + " is outside the table");
        return;
    }
    m_keys[static_cast<std::size_t>(key)].Press();
    // Without listing, the press would never be latched. A repeat of a held key is listed too, and
    // drops off again when its latch shows no change.
    ListForLatch(key);
}

void InputRig::ReleaseKey(int key)
{
    if (!InRange(key))
        return;
    m_keys[static_cast<std::size_t>(key)].Release();
    ListForLatch(key);
}

// The flag keeps a key from being listed twice, so the count cannot outgrow the array, which has
// one place per key code.
void InputRig::ListForLatch(int key)
{
    if (m_keyListed[static_cast<std::size_t>(key)])
        return;
    m_keyListed[static_cast<std::size_t>(key)] = true;
    m_keysToLatch[static_cast<std::size_t>(m_keysToLatchCount++)] = static_cast<std::uint16_t>(key);
}

// Looks at keys as fed, without bindings, so codes pressed by on-screen buttons count too.
bool InputRig::AnyKey() const
{
    return std::any_of(m_keys.begin(), m_keys.end(), [](const Control& c) { return c.held; }) ||
           std::any_of(m_buttons.begin(), m_buttons.end(),
                       [](const NamedButton& b) { return b.control.held; });
}

// Goes through ReleaseKey so that each key is listed for latching; clearing the control alone
// would leave it reading as held.
void InputRig::ReleaseAll()
{
    for (int key = 0; key < KeyCode::kCount; ++key)
        if (m_keys[static_cast<std::size_t>(key)].rawHeld)
            ReleaseKey(key);
    for (NamedButton& button : m_buttons)
        button.control.Release();
    // The latched value stays for the rest of the frame; the next FrameBegin brings it down, at
    // the axis's gravity if it is smoothed.
    for (Axis& axis : m_axes)
    {
        axis.raw = 0.0f;
        axis.keyboard = 0.0f;
    }
    m_keyboard.ReleaseAll();
}

} // namespace host
