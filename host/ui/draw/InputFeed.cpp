/*
 * Keeps one slot per source for each axis, key and named button, and passes only the changes of
 * the merged result to the input rig. The setters and clears just edit slots; nothing reaches the
 * rig until Apply compares the merged state with what it last wrote. The setters also track which
 * source acted last, and Apply reports that as a device. Entries are created on first use and
 * stay, so a release can still be noticed after a source is cleared.
 */
#include "host/ui/draw/InputFeed.h"

#include "host/core/math/Mathf.h"
#include "host/ui/InputRig.h"

#include <algorithm>

namespace host
{
namespace
{

// Serves as an array index, so the enumerators must stay consecutive from 0 and match
// kSourceCount.
std::size_t Slot(InputSource source)
{
    return static_cast<std::size_t>(source);
}

bool AnyHeld(const std::array<bool, InputFeed::kSourceCount>& held)
{
    return std::any_of(held.begin(), held.end(), [](bool h) { return h; });
}

} // namespace

// Finds the entry or adds an empty one. The reference holds only until the next axis is added,
// since growing the vector may move its entries.
InputFeed::AxisEntry& InputFeed::Axis(std::string_view name)
{
    for (AxisEntry& a : m_axes)
        if (a.name == name)
            return a;
    m_axes.push_back(AxisEntry{std::string(name)});
    return m_axes.back();
}

InputFeed::HoldEntry& InputFeed::Key(int key)
{
    for (HoldEntry& k : m_keys)
        if (k.key == key)
            return k;
    m_keys.push_back(HoldEntry{key, {}, {}, false});
    return m_keys.back();
}

InputFeed::HoldEntry& InputFeed::Button(std::string_view name)
{
    for (HoldEntry& b : m_buttons)
        if (b.name == name)
            return b;
    m_buttons.push_back(HoldEntry{0, std::string(name), {}, false});
    return m_buttons.back();
}

// The change flag is raised only for the first use or a different source, so repeated input from
// one source does not notify the rig again.
void InputFeed::Used(InputSource source)
{
    if (!m_hasLastUsed || m_lastUsed != source)
        m_lastUsedChanged = true;
    m_lastUsed = source;
    m_hasLastUsed = true;
}

void InputFeed::SetAxis(InputSource source, std::string_view axis, float value)
{
    float& slot = Axis(axis).values[Slot(source)];
    const float next = Mathf::IsFinite(value) ? value : 0.0f;
    // Only crossing half way counts, so the old slot must be compared before it is overwritten.
    // Going from 0.2 to 0.8 marks the source as used; going on to 0.9 does not.
    if (source != InputSource::Mouse && Mathf::Abs(next) > 0.5f && Mathf::Abs(slot) <= 0.5f)
        Used(source);
    slot = next;
}

void InputFeed::SetKey(InputSource source, int key, bool held)
{
    if (key <= 0)
        return;
    bool& slot = Key(key).held[Slot(source)];
    // Only the step from released to held counts as use, so a source may repeat its held state
    // every frame.
    if (held && !slot)
        Used(source);
    slot = held;
}

void InputFeed::SetButton(InputSource source, std::string_view button, bool held)
{
    if (button.empty())
        return;
    bool& slot = Button(button).held[Slot(source)];
    if (held && !slot)
        Used(source);
    slot = held;
}

// Zeroes only this source's slots, so a key that another source also holds stays pressed. The rig
// hears of any releases at the next Apply.
void InputFeed::ClearSource(InputSource source)
{
    for (AxisEntry& a : m_axes)
        a.values[Slot(source)] = 0.0f;
    for (HoldEntry& k : m_keys)
        k.held[Slot(source)] = false;
    for (HoldEntry& b : m_buttons)
        b.held[Slot(source)] = false;
}

void InputFeed::ClearAll()
{
    for (int s = 0; s < kSourceCount; ++s)
        ClearSource(static_cast<InputSource>(s));
}

float InputFeed::AxisSum(std::string_view axis) const
{
    for (const AxisEntry& a : m_axes)
        if (a.name == axis)
        {
            float sum = 0.0f;
            for (const float v : a.values)
                sum += v;
            // Clamped after adding, so 1 and 0.6 give 1, while 1 from one source and -1 from
            // another cancel to 0.
            return Mathf::Clamp(sum, -1.0f, 1.0f);
        }
    return 0.0f;
}

float InputFeed::AxisSumOfSource(InputSource source, std::string_view axis) const
{
    for (const AxisEntry& a : m_axes)
        if (a.name == axis)
            return a.values[Slot(source)];
    return 0.0f;
}

bool InputFeed::KeyHeld(int key) const
{
    for (const HoldEntry& k : m_keys)
        if (k.key == key)
            return AnyHeld(k.held);
    return false;
}

void InputFeed::Apply(InputRig& rig)
{
    if (m_lastUsedChanged)
    {
        // Listed in the order of InputSource, because the slot number picks the entry.
        constexpr InputDevice kDevices[kSourceCount] = {InputDevice::Keyboard, InputDevice::Controller,
                                                        InputDevice::Mouse, InputDevice::Touch};
        rig.NoteDevice(kDevices[Slot(m_lastUsed)]);
        m_lastUsedChanged = false;
    }
    for (AxisEntry& a : m_axes)
    {
        const float sum = AxisSum(a.name);
        // Until its first write an axis counts only when it is not zero, so one that merely rests
        // at 0 does not overwrite the rig. After that every change is written, including the
        // return to 0.
        if (!a.everWritten ? sum != 0.0f : sum != a.written)
        {
            rig.SetAxis(a.name, sum);
            a.written = sum;
            a.everWritten = true;
        }
    }
    for (HoldEntry& k : m_keys)
    {
        const bool held = AnyHeld(k.held);
        // Comparing with what the rig was last told gives one press and one release per hold,
        // however many sources take part.
        if (held != k.pressed)
        {
            held ? rig.PressKey(k.key) : rig.ReleaseKey(k.key);
            k.pressed = held;
        }
    }
    for (HoldEntry& b : m_buttons)
    {
        const bool held = AnyHeld(b.held);
        if (held != b.pressed)
        {
            held ? rig.PressButton(b.name) : rig.ReleaseButton(b.name);
            b.pressed = held;
        }
    }
}

} // namespace host
