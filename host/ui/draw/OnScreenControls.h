#pragma once
// OnScreenControls: the driving controls of a phone game, laid out on their own canvas for touch and
// mouse: steer left and right at the bottom left; brake, accelerate, handbrake and boost at the bottom
// right; reset and pause at the top right. Each is a TouchControl feeding the rig the way the desktop
// keys do:
//   "Steer Left" / "Steer Right"   axis "Horizontal" -1 / +1
//   "Accelerate" / "Brake"         axis "Vertical" +1 / -1
//   "Handbrake"                    axis "Jump" +1 and the Space key
//   "Boost"                        the boost action (read as key B, 98)
//   "Reset"                        the reset action (read as key Backspace) and the named button "Reset"
//   "Pause"                        key Escape and the named button "Pause"
// Main thread only.

#include "host/core/math/Color.h"

#include <string>

namespace host
{

class GameObject;
class World;

struct OnScreenControlsLayout
{
    std::string canvasName = "Driving Controls";
    int sortingOrder = 50;     // above the game's panels, below full-screen overlays
    float buttonSize = 120.0f; // (reference pixels of a 1280 x 720 canvas)
    float margin = 24.0f;      // from the screen's edges (reference pixels)
    Color face{0.08f, 0.1f, 0.14f, 0.55f};
    Color label{1.0f, 1.0f, 1.0f, 0.95f};
};

// The canvas object, a root of the scene being built (or the active one).
GameObject& BuildOnScreenControls(World& world, const OnScreenControlsLayout& layout = {});

} // namespace host
