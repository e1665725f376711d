#pragma once
// WindowSettings: how the game's window opens: title, size in screen points, resizable, fullscreen
// (the desktop's own resolution), high-DPI drawable, vertical sync, and the GL profile asked for.
// Value type, any thread.

#include <string>

namespace host
{

struct WindowSettings
{
    std::string title = "Stunt Drive";
    int width = 1280; // (screen points)
    int height = 720; // (screen points)
    bool resizable = true;
    bool fullscreen = false;
    bool highDpi = true; // a drawable of the display's real pixels on high-density screens
    bool vsync = true;
    bool hidden = false;     // tests and benchmarks draw without showing a window
    bool preferGles = false; // ask for OpenGL ES 3.0 first (phones); desktop GL 3.3 core otherwise
};

} // namespace host
