#pragma once
// KeyCode: the host's key codes as plain ints, the values the game's authored data stores (a car's
// reset and boost keys): printable keys are their lower-case ASCII code (A = 97 .. Z = 122), the
// others follow the host's table below (arrows 273..276, shifts 303/304, controls 305/306, mouse
// buttons from 323, game-controller buttons from 330). Any thread.

#include <optional>
#include <string_view>

namespace host::KeyCode
{

inline constexpr int None = 0;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Pause = 19;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Comma = 44;
inline constexpr int Minus = 45;
inline constexpr int Period = 46;
inline constexpr int Slash = 47;
inline constexpr int Alpha0 = 48;
inline constexpr int Alpha1 = 49;
inline constexpr int Alpha2 = 50;
inline constexpr int Alpha3 = 51;
inline constexpr int Alpha4 = 52;
inline constexpr int Alpha5 = 53;
inline constexpr int Alpha6 = 54;
inline constexpr int Alpha7 = 55;
inline constexpr int Alpha8 = 56;
inline constexpr int Alpha9 = 57;
inline constexpr int A = 97;
inline constexpr int B = 98;
inline constexpr int C = 99;
inline constexpr int D = 100;
inline constexpr int E = 101;
inline constexpr int F = 102;
inline constexpr int G = 103;
inline constexpr int H = 104;
inline constexpr int I = 105;
inline constexpr int J = 106;
inline constexpr int K = 107;
inline constexpr int L = 108;
inline constexpr int M = 109;
inline constexpr int N = 110;
inline constexpr int O = 111;
inline constexpr int P = 112;
inline constexpr int Q = 113;
inline constexpr int R = 114;
inline constexpr int S = 115;
inline constexpr int T = 116;
inline constexpr int U = 117;
inline constexpr int V = 118;
inline constexpr int W = 119;
inline constexpr int X = 120;
inline constexpr int Y = 121;
inline constexpr int Z = 122;
inline constexpr int Delete = 127;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int Insert = 277;
inline constexpr int Home = 278;
inline constexpr int End = 279;
inline constexpr int PageUp = 280;
inline constexpr int PageDown = 281;
inline constexpr int F1 = 282; // F2..F12 follow: F1 + n - 1
inline constexpr int F12 = 293;
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int RightControl = 305;
inline constexpr int LeftControl = 306;
inline constexpr int RightAlt = 307;
inline constexpr int LeftAlt = 308;
inline constexpr int Mouse0 = 323; // left; Mouse1 right, Mouse2 middle
inline constexpr int Mouse1 = 324;
inline constexpr int Mouse2 = 325;
inline constexpr int JoystickButton0 = 330; // ..JoystickButton19 = 349
inline constexpr int JoystickButton19 = 349;
// A game pad's buttons as the window gives them (the standard layout's order).
inline constexpr int PadA = JoystickButton0;
inline constexpr int PadB = JoystickButton0 + 1;
inline constexpr int PadX = JoystickButton0 + 2;
inline constexpr int PadY = JoystickButton0 + 3;
inline constexpr int PadBack = JoystickButton0 + 4;
inline constexpr int PadGuide = JoystickButton0 + 5;
inline constexpr int PadStart = JoystickButton0 + 6;
inline constexpr int PadLeftStick = JoystickButton0 + 7;
inline constexpr int PadRightStick = JoystickButton0 + 8;
inline constexpr int PadLeftShoulder = JoystickButton0 + 9;
inline constexpr int PadRightShoulder = JoystickButton0 + 10;
inline constexpr int PadUp = JoystickButton0 + 11;
inline constexpr int PadDown = JoystickButton0 + 12;
inline constexpr int PadLeft = JoystickButton0 + 13;
inline constexpr int PadRight = JoystickButton0 + 14;
// An action of the key bindings (KeyBindings.h) pressed as itself rather than by a key: what a game
// pad's button presses, so it does that action whatever keys the player bound to it.
inline constexpr int Action0 = 400; // + KeyBindings::Action

// Codes the input rig tracks: 0 .. kCount - 1.
inline constexpr int kCount = 512;

// The code of a key name as data files write it ("B", "LeftControl", "Space", "F5", "Alpha1");
// letters in either case. Empty for an unknown name.
std::optional<int> FromName(std::string_view name);
// The name of a code ("B", "LeftControl"); empty for a code without one.
std::string_view Name(int code);

} // namespace host::KeyCode
