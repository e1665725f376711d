#pragma once
// KeyboardAxes: the desktop driving keys turned into the rig's axes, the way a keyboard stands in
// for a stick: arrows or WASD steer ("Horizontal") and give throttle and brake ("Vertical"), Space is
// the handbrake ("Jump"). An axis moves towards its keys' target at sensitivity units per second,
// falls back to 0 at gravity units per second when let go, and jumps through 0 at once when the other
// direction is pressed (snap). Pure logic on host key codes, fed by the window. Main thread only.

#include <array>

namespace host
{

class InputFeed;

class KeyboardAxes
{
public:
    float sensitivity = 3.0f; // (1/s)
    float gravity = 3.0f;     // (1/s)

    void SetKey(int hostKey, bool held);
    // Moves the axes on by dt of real time (s) and writes them as the keyboard's share of the feed.
    void Update(float dt, InputFeed& feed);
    void ReleaseAll();

    float Horizontal() const { return m_horizontal; }
    float Vertical() const { return m_vertical; }

private:
    static float Step(float value, float target, float dt, float sensitivity, float gravity);
    enum Held
    {
        Left,
        Right,
        Up,
        Down,
        HandbrakeKey,
        kHeldCount,
    };
    // Two keys per direction (arrow and letter).
    std::array<int, kHeldCount> m_held{};
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
};

} // namespace host
