/*
 * Translates between key codes and their text names, in both directions, from constant tables.
 * Letters, digits, function keys and controller buttons have consecutive codes, so their tables
 * hold names only and the index is the offset from the first code of the run. The remaining keys
 * sit in a table of name and code pairs that is searched from the front. Names handed out point
 * into these tables and stay valid for the whole run of the program.
 */
#include "host/ui/KeyCode.h"

#include <array>
#include <utility>

namespace host::KeyCode
{
namespace
{

// The array size must equal the number of rows: spare elements would be empty names with code 0,
// and FromName would then accept an empty name as None.
constexpr std::array<std::pair<std::string_view, int>, 34> kNamed{{
    {"None", None},
    {"Backspace", Backspace},
    {"Tab", Tab},
    {"Return", Return},
    {"Pause", Pause},
    {"Escape", Escape},
    {"Space", Space},
    {"Comma", Comma},
    {"Minus", Minus},
    {"Period", Period},
    {"Slash", Slash},
    {"Delete", Delete},
    {"UpArrow", UpArrow},
    {"DownArrow", DownArrow},
    {"RightArrow", RightArrow},
    {"LeftArrow", LeftArrow},
    {"Insert", Insert},
    {"Home", Home},
    {"End", End},
    {"PageUp", PageUp},
    {"PageDown", PageDown},
    {"RightShift", RightShift},
    {"LeftShift", LeftShift},
    {"RightControl", RightControl},
    {"LeftControl", LeftControl},
    {"RightAlt", RightAlt},
    {"LeftAlt", LeftAlt},
    {"Mouse0", Mouse0},
    {"Mouse1", Mouse1},
    {"Mouse2", Mouse2},
    {"Mouse3", Mouse2 + 1},
    {"Mouse4", Mouse2 + 2},
    {"Mouse5", Mouse2 + 3},
    {"Mouse6", Mouse2 + 4},
}};

// The position is the code minus A, so the order must stay alphabetical: code 99 is index 2, "C".
constexpr std::array<std::string_view, 26> kLetters{"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                    "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                    "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 10> kDigits{"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
constexpr std::array<std::string_view, 12> kFunctionKeys{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};
constexpr std::array<std::string_view, 20> kJoystick{
    "JoystickButton0",  "JoystickButton1",  "JoystickButton2",  "JoystickButton3",  "JoystickButton4",
    "JoystickButton5",  "JoystickButton6",  "JoystickButton7",  "JoystickButton8",  "JoystickButton9",
    "JoystickButton10", "JoystickButton11", "JoystickButton12", "JoystickButton13", "JoystickButton14",
    "JoystickButton15", "JoystickButton16", "JoystickButton17", "JoystickButton18", "JoystickButton19"};

// Returns the offset to add to the first code of a run, or nothing when no name matches exactly,
// case included.
template <std::size_t N>
std::optional<int> IndexIn(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

std::optional<int> FromName(std::string_view name)
{
    // Only single letters are settled here, in either case: "C" and "c" both give 97 + 2 = 99. A
    // lone digit such as "3" falls through and finds nothing, because digits are named "Alpha3".
    if (name.size() == 1)
    {
        const char c = name.front();
        if (c >= 'A' && c <= 'Z')
            return A + (c - 'A');
        if (c >= 'a' && c <= 'z')
            return A + (c - 'a');
    }
    for (const auto& [key, code] : kNamed)
        if (key == name)
            return code;
    if (auto i = IndexIn(kDigits, name))
        return Alpha0 + *i;
    // "F5" is at index 4, giving 282 + 4 = 286.
    if (auto i = IndexIn(kFunctionKeys, name))
        return F1 + *i;
    if (auto i = IndexIn(kJoystick, name))
        return JoystickButton0 + *i;
    return std::nullopt;
}

std::string_view Name(int code)
{
    if (code >= A && code <= Z)
        return kLetters[static_cast<std::size_t>(code - A)];
    if (code >= Alpha0 && code <= Alpha9)
        return kDigits[static_cast<std::size_t>(code - Alpha0)];
    if (code >= F1 && code <= F12)
        return kFunctionKeys[static_cast<std::size_t>(code - F1)];
    if (code >= JoystickButton0 && code <= JoystickButton19)
        return kJoystick[static_cast<std::size_t>(code - JoystickButton0)];
    // None has a row here, so code 0 yields "None" and not an empty name; callers that want a
    // blank must test for None themselves.
    for (const auto& [key, value] : kNamed)
        if (value == code)
            return key;
    return {};
}

} // namespace host::KeyCode
