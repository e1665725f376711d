#pragma once
// DriveInputMapping: how the player's throttle and brake controls become the controller's inputs.
// With continuous forward and reverse one control drives forwards, brakes and reverses depending on
// the car's speed; otherwise a held control key turns the brake into reverse. Pure functions.

namespace Kestrel
{

struct ThrottleBrake
{
    float throttle = 0.0f; // -1..1, negative drives backwards
    float brake = 0.0f;    // 0..1
};

// throttle and brake are 0..1 as read from the controls; speed is the car's forward speed (m/s).
ThrottleBrake ContinuousForwardAndReverse(float throttle, float brake, float speed);
// Without continuous mode: a held control key (left or right) makes the brake drive backwards.
ThrottleBrake ReverseWithControlKey(float throttle, float brake, bool controlHeld);

} // namespace Kestrel
