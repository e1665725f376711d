#pragma once
// Script: the line-based script language of the headless runner (docs/headless.md), parsed.
// Parsing checks every line before anything runs, so a typo on line 40 fails at once, not after
// a minute of simulated play.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app
{

enum class ScriptOp
{
    WaitGame,       // wait SECONDS            (game time; holds while paused, bounded by --seconds)
    WaitReal,       // wait-real SECONDS       (unscaled time)
    WaitFrames,     // frames N
    Press,          // press BUTTON NAME       (a UI button, by its object's name)
    Axis,           // axis NAME VALUE
    KeyPress,       // key press CODE          (down this frame, up the next)
    KeyHold,        // key hold CODE
    KeyRelease,     // key release CODE
    PadPress,       // pad press BUTTON        (a game-pad button by name: down this frame, up the next)
    PadHold,        // pad hold BUTTON
    PadRelease,     // pad release BUTTON
    Load,           // load SCENE
    LoadOver,       // load-over SCENE (additive, on top of the open scenes)
    ExpectScene,    // expect scene NAME
    ExpectPanel,    // expect panel NAME       (an object of that name is active)
    ExpectText,     // expect text OBJECT = TEXT
    ExpectKey,      // expect key KEY = NUMBER
    ExpectLog,      // expect log TEXT         (a line logged so far contains TEXT)
    DumpStore,      // dump store [FILE]
    DumpAnalytics,  // dump analytics [FILE]
    Screenshot,     // screenshot FILE
    Print,          // print TEXT
    FocusLost,      // focus lost              (as the window losing focus: keys let go, the app told)
    FocusGained,    // focus gained
    Slider,         // slider NAME VALUE       (drags a UI slider, as a finger would)
    ExpectInactive, // expect inactive NAME    (an object of that name exists and is not active)
    ExpectVolume,   // expect volume V         (what the player hears: master volume, 0 while muted)
    ExpectCarSpeed, // expect car speed V [T]  (the player car's speed, m/s, within T, default 0.5)
    ExpectCarPose,  // expect car pose X Y Z [T] (the player car's position, m, within T, default 0.5)
    ExpectField,    // expect field OBJECT FIELD V [T] (a readable component field, ScriptFields.h)
};

struct ScriptCommand
{
    ScriptOp op = ScriptOp::Print;
    int line = 0;
    std::string name;   // button, axis, scene, panel, object, key or file
    std::string text;   // expected text, the printed text, or the field of expect field
    double number = 0.0; // a key code (for pad: the button's code)
    std::vector<double> numbers; // expect car pose: x, y, z, tolerance; expect field: value, tolerance
};

struct ScriptParse
{
    std::vector<ScriptCommand> commands;
    std::string error; // "line N: reason" when the script is bad
};

ScriptParse ParseScript(const std::string& source);

// (bytes) The largest script the runner reads; far past any real one.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

// Reads a script file, a pipe or a device alike, stopping past kMaxScriptBytes (an endless source
// ends there); nullopt with error set ("cannot read script F: why", "script F is larger than ...").
std::optional<std::string> ReadScriptFile(const std::string& file, std::string& error);

} // namespace app
