#pragma once
// InputAxisSettings: how a named axis of the input rig follows what feeds it. Without smoothing
// (sensitivity 0) an axis reads the value last written; with it, the value moves towards the input
// at sensitivity units per second and falls back to 0 at gravity units per second, on real time,
// as keyboard steering wants. Value type, any thread.

namespace host
{

struct InputAxisSettings
{
    float sensitivity = 0.0f; // towards the input (units/s); 0: no smoothing
    float gravity = 0.0f;     // back to 0 without input (units/s); 0: at once
    bool snap = false;        // an input of the other sign jumps through 0 at once
    float deadZone = 0.0f;    // inputs of a smaller size read as 0
};

} // namespace host
