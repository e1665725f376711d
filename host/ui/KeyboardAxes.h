#pragma once
// KeyboardAxes: the driving keys turned into the rig's axes, the way a keyboard stands in for a
// stick: the steering keys give "Horizontal", throttle and brake "Vertical", the handbrake "Jump".
// A key is all or nothing, so each axis ramps: it moves towards its keys' target at `rise` units per
// second, falls back to 0 at `fall` units per second when let go, and jumps through 0 at once when
// the other direction is pressed. The steering ramp is what keeps a tap at speed from throwing the
// car off a narrow deck: a tenth of a second's tap turns the wheel a quarter of the way. The ramps
// are settings of the input layer, read from the host settings file ("keyboard-steer-rise",
// "keyboard-steer-fall", "keyboard-pedal-rise", "keyboard-pedal-fall", units per second; values
// outside 0.5..100 keep the default). Pure logic, owned by the input rig. Main thread only.

namespace host
{

class HostSettings;

struct KeyboardRamp
{
    float rise = 3.0f; // towards the keys' target (1/s)
    float fall = 3.0f; // back to 0 when let go (1/s)
};

class KeyboardAxes
{
public:
    KeyboardRamp steer{2.5f, 5.0f};
    KeyboardRamp pedals{4.0f, 6.0f};

    void Load(const HostSettings& settings);

    // Moves the axes on by dt of real time (s) with the keys held now.
    void Update(float dt, bool left, bool right, bool up, bool down, bool handbrake);
    void ReleaseAll();

    float Horizontal() const { return m_horizontal; }
    float Vertical() const { return m_vertical; }
    float Handbrake() const { return m_handbrake; }

    static float Step(float value, float target, float dt, const KeyboardRamp& ramp);

private:
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
    float m_handbrake = 0.0f;
};

} // namespace host
