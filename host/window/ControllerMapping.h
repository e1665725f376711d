#pragma once
// ControllerMapping: a game controller's sticks, triggers and buttons as the game's controls. The
// left stick steers ("Horizontal") and its forward push adds to "Vertical"; the right trigger is
// throttle and the left trigger brake (also on "Fire2" and "Fire3" for cars with separate pedals);
// the right stick feeds "Joystick Look X/Y". Every button holds its JoystickButton code (330 +
// index, KeyCode::PadA ...), which the input rig reads through the player's pad bindings (A
// handbrake, B boost, X reset, Y camera by default; host/ui/PadBindings.h); Back also holds the
// repair key (R) and Start Escape (back and pause), which no binding changes. Dead zones cut the
// small deflections of a resting stick and rescale the rest, so full deflection still reads 1. Pure logic, fed by the window. Any thread.

#include "host/core/math/Vector2.h"

namespace host
{

class InputFeed;

struct ControllerState
{
    Vector2 leftStick;         // -1..1, y up (forward)
    Vector2 rightStick;        // -1..1, y up
    float leftTrigger = 0.0f;  // 0..1
    float rightTrigger = 0.0f; // 0..1
};

// The buttons of a standard controller layout, in SDL's order.
enum class ControllerButton
{
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    kCount,
};

class HostSettings;

// Settings of the input layer: "pad-stick-dead-zone" and "pad-trigger-dead-zone" in the host
// settings file (0 to 0.9; other values keep the default).
struct ControllerDeadZones
{
    float stick = 0.2f;    // share of full deflection (radial)
    float trigger = 0.05f; // share of full pull

    static ControllerDeadZones Load(const HostSettings& settings);
};

// Radial dead zone: shorter deflections read 0, the rest is rescaled to 0..1 keeping its direction.
Vector2 ApplyStickDeadZone(Vector2 stick, float deadZone);
float ApplyTriggerDeadZone(float value, float deadZone);

// Writes the controller's share of the feed (InputSource::Controller).
void FeedController(const ControllerState& state,
                    const bool (&buttons)[static_cast<int>(ControllerButton::kCount)],
                    const ControllerDeadZones& zones, InputFeed& feed);

} // namespace host
