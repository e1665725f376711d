/*
 * Turns script text into a list of checked commands, and reads that text from a file with a size
 * cap. ParseScript walks the lines, splits off the first word and hands the rest to the branch for
 * that word, which fills one ScriptCommand; the small helpers do the cutting and number checks.
 * The first bad line drops the commands gathered so far and returns an error with its line number.
 * Names of scenes, UI objects and fields are not looked up here, only when the commands run.
 */
#include "app/Script.h"

#include "host/core/text/TextFormat.h"
#include "host/ui/KeyCode.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace app
{

namespace
{

// Strips spaces, tabs and carriage returns, so a line from a file with CRLF endings parses like
// any other. A blank string gives an empty one.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits "WORD rest of line" into the first word and the trimmed rest.
std::pair<std::string, std::string> SplitWord(const std::string& s)
{
    // Expects trimmed input, since a leading space would give an empty word. Applied in turn, it
    // takes "key hold 32" to "key" and "hold 32", then to "hold" and "32".
    const auto space = s.find_first_of(" \t");
    if (space == std::string::npos)
        return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space + 1))};
}

// A game pad's button by the name the controls page shows it with ("A", "RB", "Start", "Up"); 0 for
// a name that is none.
int PadButtonCode(const std::string& name)
{
    namespace K = host::KeyCode;
    // Names are compared exactly, so "rb" is not a button.
    const struct
    {
        const char* name;
        int code;
    } buttons[] = {{"A", K::PadA},           {"B", K::PadB},         {"X", K::PadX},
                   {"Y", K::PadY},           {"Back", K::PadBack},   {"Start", K::PadStart},
                   {"L3", K::PadLeftStick},  {"R3", K::PadRightStick}, {"LB", K::PadLeftShoulder},
                   {"RB", K::PadRightShoulder}, {"Up", K::PadUp},    {"Down", K::PadDown},
                   {"Left", K::PadLeft},     {"Right", K::PadRight}};
    for (const auto& b : buttons)
        if (name == b.name)
            return b.code;
    return K::None;
}

// Splits "NAME = VALUE" at the first " = ".
bool SplitAssignment(const std::string& s, std::string& name, std::string& value)
{
    // The spaces around the sign are optional and later signs stay in the value: "A=B=C" gives the
    // name "A" and the value "B=C".
    const auto eq = s.find('=');
    if (eq == std::string::npos)
        return false;
    name = Trim(s.substr(0, eq));
    value = Trim(s.substr(eq + 1));
    // Only the name is required. An empty value lets expect text check for an empty label.
    return !name.empty();
}

// A finite number: "nan" and "inf" have no place in a wait, an axis or a key.
bool ParseNumber(const std::string& s, double& out)
{
    // The value passes through a float, so it carries float precision even though out is a double:
    // 16777217 becomes 16777216. On failure out keeps what it held.
    float f = 0.0f;
    if (!host::ParseFloat(s, f) || !std::isfinite(f))
        return false;
    out = f;
    return true;
}

} // namespace

ScriptParse ParseScript(const std::string& source)
{
    ScriptParse result;
    std::istringstream lines(source);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw))
    {
        // Counted before blank and comment lines are skipped, so the number matches the line in an
        // editor.
        ++lineNumber;
        std::string line = Trim(raw);
        // A # starts a comment only at the head of a line; in "print # 3" it belongs to the text.
        if (line.empty() || line[0] == '#')
            continue;
        // Clears the commands, so a failed parse never leaves part of a script to run. The message
        // quotes the trimmed line.
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNumber) + ": " + why + " (\"" + line + "\")";
            result.commands.clear();
            return result;
        };
        ScriptCommand command;
        command.line = lineNumber;
        auto [word, rest] = SplitWord(line);
        if (word == "wait" || word == "wait-real" || word == "frames")
        {
            command.op = word == "wait" ? ScriptOp::WaitGame : word == "wait-real" ? ScriptOp::WaitReal : ScriptOp::WaitFrames;
            // A fraction is accepted for frames too; the runner cuts it, so frames 2.7 waits for
            // 2.
            if (!ParseNumber(rest, command.number) || command.number < 0.0)
                return fail(word + " needs a non-negative number");
        }
        else if (word == "press")
        {
            command.op = ScriptOp::Press;
            // The whole rest of the line is the name, because object names may hold spaces.
            command.name = rest;
            if (rest.empty())
                return fail("press needs a button name");
        }
        else if (word == "axis")
        {
            auto [name, value] = SplitWord(rest);
            command.op = ScriptOp::Axis;
            command.name = name;
            if (name.empty() || !ParseNumber(value, command.number))
                return fail("axis needs a name and a value");
        }
        else if (word == "key")
        {
            auto [action, code] = SplitWord(rest);
            if (action == "press")
                command.op = ScriptOp::KeyPress;
            else if (action == "hold")
                command.op = ScriptOp::KeyHold;
            else if (action == "release")
                command.op = ScriptOp::KeyRelease;
            else
                return fail("key needs press, hold or release");
            if (!ParseNumber(code, command.number))
                return fail("key needs a key code");
        }
        else if (word == "pad")
        {
            auto [action, button] = SplitWord(rest);
            if (action == "press")
                command.op = ScriptOp::PadPress;
            else if (action == "hold")
                command.op = ScriptOp::PadHold;
            else if (action == "release")
                command.op = ScriptOp::PadRelease;
            else
                return fail("pad needs press, hold or release");
            command.name = button;
            // The code travels to the runner in number; 0 is the lookup's answer for an unknown
            // name.
            command.number = PadButtonCode(button);
            if (command.number == 0)
                return fail("pad needs a button: A, B, X, Y, Back, Start, LB, RB, L3, R3, Up, Down, Left or Right");
        }
        else if (word == "load" || word == "load-over")
        {
            command.op = word == "load" ? ScriptOp::Load : ScriptOp::LoadOver;
            command.name = rest;
            if (rest.empty())
                return fail(std::string(word) + " needs a scene name");
        }
        else if (word == "expect")
        {
            auto [what, detail] = SplitWord(rest);
            if (what == "scene" || what == "panel" || what == "log")
            {
                command.op = what == "scene" ? ScriptOp::ExpectScene : what == "panel" ? ScriptOp::ExpectPanel : ScriptOp::ExpectLog;
                command.name = detail;
                // Both members get the value because the runner reads name for a scene or panel
                // and text for a log line.
                command.text = detail;
                if (detail.empty())
                    return fail("expect " + what + " needs a value");
            }
            else if (what == "text" || what == "key")
            {
                command.op = what == "text" ? ScriptOp::ExpectText : ScriptOp::ExpectKey;
                if (!SplitAssignment(detail, command.name, command.text))
                    return fail("expect " + what + " needs NAME = VALUE");
                // The runner compares number, while text keeps the value as typed for its message.
                if (what == "key" && !ParseNumber(command.text, command.number))
                    return fail("expect key needs a number after =");
            }
            else if (what == "inactive")
            {
                command.op = ScriptOp::ExpectInactive;
                command.name = detail;
                if (detail.empty())
                    return fail("expect inactive needs an object name");
            }
            else if (what == "volume")
            {
                command.op = ScriptOp::ExpectVolume;
                if (!ParseNumber(detail, command.number))
                    return fail("expect volume needs a number");
            }
            else if (what == "car")
            {
                auto [quantity, values] = SplitWord(detail);
                std::istringstream in(values);
                std::string word;
                while (in >> word)
                {
                    double v = 0.0;
                    if (!ParseNumber(word, v))
                        return fail("expect car needs numbers, found \"" + word + "\"");
                    command.numbers.push_back(v);
                }
                // 0 marks an unknown quantity. A bad number is reported before it, since the list
                // has been read by now.
                const std::size_t wanted = quantity == "speed" ? 1 : quantity == "pose" ? 3 : 0;
                if (wanted == 0)
                    return fail("expect car needs speed or pose");
                if (command.numbers.size() != wanted && command.numbers.size() != wanted + 1)
                    return fail("expect car " + quantity + " needs " + std::to_string(wanted) +
                                " numbers and an optional tolerance");
                // With the default appended, the tolerance is always at index wanted: pose 10 0 5
                // becomes 10, 0, 5, 0.5, and speed 20 1 stays 20, 1.
                if (command.numbers.size() == wanted)
                    command.numbers.push_back(0.5);
                command.op = quantity == "speed" ? ScriptOp::ExpectCarSpeed : ScriptOp::ExpectCarPose;
            }
            else if (what == "field")
            {
                // OBJECT FIELD VALUE [TOLERANCE]; the object's name may hold spaces, the rest do not.
                std::vector<std::string> words;
                std::istringstream in(detail);
                for (std::string word; in >> word;)
                    words.push_back(word);
                // Accepts true and false as 1 and 0, the form in which ReadField returns bools.
                auto number = [](const std::string& word, double& out)
                {
                    if (word == "true" || word == "false")
                    {
                        out = word == "true" ? 1.0 : 0.0;
                        return true;
                    }
                    return ParseNumber(word, out);
                };
                double value = 0.0, tolerance = 1e-4;
                std::size_t fieldAt = 0;
                // The words are read from the end, as the object's name has no fixed length. "Door
                // 2 Slider.value 0.5 0.01" has five words and closes with two numbers, so fieldAt
                // is 2 and the name is "Door 2". Without the 0.01 the word before the last is
                // "Slider.value", which is no number, so the second branch applies and fieldAt is
                // again 2.
                if (words.size() >= 4 && number(words[words.size() - 2], value) &&
                    ParseNumber(words.back(), tolerance) && tolerance >= 0.0)
                    fieldAt = words.size() - 3;
                else if (words.size() >= 3 && number(words.back(), value))
                    fieldAt = words.size() - 2;
                else
                    return fail("expect field needs OBJECT FIELD VALUE and an optional tolerance");
                command.op = ScriptOp::ExpectField;
                command.text = words[fieldAt];
                for (std::size_t i = 0; i < fieldAt; ++i)
                    command.name += (i > 0 ? " " : "") + words[i];
                command.numbers = {value, tolerance};
            }
            else
                return fail("expect needs scene, panel, text, key, log, inactive, volume, car or field");
        }
        else if (word == "dump")
        {
            auto [what, file] = SplitWord(rest);
            if (what == "store")
                command.op = ScriptOp::DumpStore;
            else if (what == "analytics")
                command.op = ScriptOp::DumpAnalytics;
            else
                return fail("dump needs store or analytics");
            // The file is optional; an empty name makes the runner print the dump.
            command.name = file;
        }
        else if (word == "screenshot")
        {
            command.op = ScriptOp::Screenshot;
            command.name = rest;
            if (rest.empty())
                return fail("screenshot needs a file name");
        }
        else if (word == "focus")
        {
            if (rest != "lost" && rest != "gained")
                return fail("focus needs lost or gained");
            command.op = rest == "lost" ? ScriptOp::FocusLost : ScriptOp::FocusGained;
        }
        else if (word == "slider")
        {
            auto [name, value] = SplitWord(rest);
            command.op = ScriptOp::Slider;
            command.name = name;
            if (name.empty() || !ParseNumber(value, command.number))
                return fail("slider needs a name and a value");
        }
        else if (word == "print")
        {
            command.op = ScriptOp::Print;
            // Empty text is allowed and prints a blank line.
            command.text = rest;
        }
        else
            return fail("unknown command " + word);
        result.commands.push_back(std::move(command));
    }
    // An empty script, or one of comments alone, gives no commands and no error.
    return result;
}

std::optional<std::string> ReadScriptFile(const std::string& file, std::string& error)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
    {
        error = "cannot read script " + file + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    std::size_t got = 0;
    // The size is tested before each read, so text can pass the cap by at most one buffer. After
    // 64 full buffers it holds exactly 1048576 bytes and one more read follows: nothing more means
    // the script just fits, anything more puts it over.
    while (text.size() <= kMaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    // Asked before fclose, which ends the stream. A zero from fread alone does not tell an error
    // from the end of the file.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed)
    {
        error = "cannot read script " + file;
        return std::nullopt;
    }
    if (text.size() > kMaxScriptBytes)
    {
        error = "script " + file + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

} // namespace app
