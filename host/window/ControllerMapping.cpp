/*
 * Shapes the raw sticks and triggers with dead zones and writes them, with the buttons, to the
 * Controller source of the feed. FeedController writes each axis and key on every call, released
 * ones included, so a let-go button clears itself without the source being cleared first.
 */
#include "host/window/ControllerMapping.h"

#include "host/core/math/Mathf.h"
#include "host/platform/HostSettings.h"
#include "host/ui/KeyCode.h"
#include "host/ui/draw/InputFeed.h"

namespace host
{

ControllerDeadZones ControllerDeadZones::Load(const HostSettings& settings)
{
    const ControllerDeadZones defaults;
    auto share = [&](const char* key, float fallback)
    {
        const float value = settings.GetFloat(key, fallback);
        // The upper limit keeps the divisor 1 - deadZone at 0.1 or more; NaN fails both
        // comparisons and falls back too.
        return value >= 0.0f && value <= 0.9f ? value : fallback;
    };
    return {share("pad-stick-dead-zone", defaults.stick), share("pad-trigger-dead-zone", defaults.trigger)};
}

Vector2 ApplyStickDeadZone(Vector2 stick, float deadZone)
{
    const float length = stick.Magnitude();
    if (length <= deadZone || length <= 0.0f)
        return Vector2::Zero();
    // With a dead zone of 0.2, a stick at (0.6, 0) gives 0.4 / 0.8, so (0.5, 0). The clamp holds
    // corner deflections longer than 1 to length 1.
    const float scaled = Mathf::Clamp01((length - deadZone) / (1.0f - deadZone));
    return stick / length * scaled;
}

float ApplyTriggerDeadZone(float value, float deadZone)
{
    if (value <= deadZone)
        return 0.0f;
    // With a dead zone of 0.05, a pull of 0.525 reads 0.5, so the value rises from 0 without a
    // jump.
    return Mathf::Clamp01((value - deadZone) / (1.0f - deadZone));
}

void FeedController(const ControllerState& state,
                    const bool (&buttons)[static_cast<int>(ControllerButton::kCount)],
                    const ControllerDeadZones& zones, InputFeed& feed)
{
    const Vector2 left = ApplyStickDeadZone(state.leftStick, zones.stick);
    const Vector2 right = ApplyStickDeadZone(state.rightStick, zones.stick);
    const float throttle = ApplyTriggerDeadZone(state.rightTrigger, zones.trigger);
    const float brake = ApplyTriggerDeadZone(state.leftTrigger, zones.trigger);
    auto held = [&](ControllerButton b) { return buttons[static_cast<int>(b)]; };

    feed.SetAxis(InputSource::Controller, "Horizontal", left.x);
    // Stick and triggers add up before the clamp: half forward with full throttle is 1.5 and reads
    // 1, while both triggers fully pulled cancel out.
    feed.SetAxis(InputSource::Controller, "Vertical", Mathf::Clamp(left.y + throttle - brake, -1.0f, 1.0f));
    feed.SetAxis(InputSource::Controller, "Fire2", throttle);
    feed.SetAxis(InputSource::Controller, "Fire3", brake);
    feed.SetAxis(InputSource::Controller, "Joystick Look X", right.x);
    feed.SetAxis(InputSource::Controller, "Joystick Look Y", right.y);

    // What A, B, X, Y, the shoulders and the stick presses do is the input rig's pad bindings
    // (host/ui/PadBindings.h); Back and Start keep their fixed keys.
    feed.SetKey(InputSource::Controller, KeyCode::R, held(ControllerButton::Back));
    feed.SetKey(InputSource::Controller, KeyCode::Escape, held(ControllerButton::Start));
    // Relies on ControllerButton having the same order as the joystick key codes: LeftShoulder,
    // index 9, holds JoystickButton0 + 9.
    for (int b = 0; b < static_cast<int>(ControllerButton::kCount); ++b)
        feed.SetKey(InputSource::Controller, KeyCode::JoystickButton0 + b, buttons[b]);
}

} // namespace host
