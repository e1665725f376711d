#pragma once
// InputFeed: merges what the devices of the window hold (keyboard, game controller, mouse and the
// on-screen controls) into the input rig. Each source says what it holds now: axis values, key codes
// and named buttons. Apply() writes the sum of every source's value of an axis (clamped to [-1, 1])
// when that sum changed since the last write, and presses a key or button when the first source
// takes it and releases it when the last one lets go, so the keyboard's B and the on-screen boost
// button can be held together without one releasing the other. Axes nobody feeds are left alone, so
// scripts and tests may write the rig directly. Main thread only.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class InputRig;

enum class InputSource
{
    Keyboard,
    Controller,
    Mouse,
    Touch,
};

class InputFeed
{
public:
    static constexpr int kSourceCount = 4;

    void SetAxis(InputSource source, std::string_view axis, float value);
    void SetKey(InputSource source, int key, bool held);
    void SetButton(InputSource source, std::string_view button, bool held);
    // Lets go of everything a source holds (its axes read 0 from it).
    void ClearSource(InputSource source);
    void ClearAll();

    // Writes the merged state into the rig.
    void Apply(InputRig& rig);

    float AxisSum(std::string_view axis) const;
    // One source's own value of an axis (0 when it never set it).
    float AxisSumOfSource(InputSource source, std::string_view axis) const;
    bool KeyHeld(int key) const;
    // The source whose input came last: a key or button it took, or an axis it pushed past half
    // way (mouse motion does not count; a click does). Apply() notes it in the rig.
    bool HasLastUsed() const { return m_hasLastUsed; }
    InputSource LastUsed() const { return m_lastUsed; }

private:
    struct AxisEntry
    {
        std::string name;
        std::array<float, kSourceCount> values{};
        float written = 0.0f;
        bool everWritten = false;
    };
    struct HoldEntry
    {
        int key = 0;      // keys
        std::string name; // or named buttons
        std::array<bool, kSourceCount> held{};
        bool pressed = false; // as last told to the rig
    };
    AxisEntry& Axis(std::string_view name);
    HoldEntry& Key(int key);
    HoldEntry& Button(std::string_view name);

    std::vector<AxisEntry> m_axes;
    std::vector<HoldEntry> m_keys;
    std::vector<HoldEntry> m_buttons;
    InputSource m_lastUsed = InputSource::Keyboard;
    bool m_hasLastUsed = false;
    bool m_lastUsedChanged = false;
    void Used(InputSource source);
};

} // namespace host
