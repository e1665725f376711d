// KeyboardAxes: ramped axes from all-or-nothing keys.
#include "host/ui/KeyboardAxes.h"

#include "host/core/math/Mathf.h"
#include "host/platform/HostSettings.h"

namespace host
{

namespace
{
constexpr float kSlowest = 0.5f;   // (1/s) two seconds to full lock
constexpr float kFastest = 100.0f; // (1/s) as good as at once

float RampSetting(const HostSettings& settings, const char* key, float fallback)
{
    const float value = settings.GetFloat(key, fallback);
    return value >= kSlowest && value <= kFastest ? value : fallback;
}
} // namespace

void KeyboardAxes::Load(const HostSettings& settings)
{
    const KeyboardAxes defaults;
    steer.rise = RampSetting(settings, "keyboard-steer-rise", defaults.steer.rise);
    steer.fall = RampSetting(settings, "keyboard-steer-fall", defaults.steer.fall);
    pedals.rise = RampSetting(settings, "keyboard-pedal-rise", defaults.pedals.rise);
    pedals.fall = RampSetting(settings, "keyboard-pedal-fall", defaults.pedals.fall);
}

void KeyboardAxes::ReleaseAll()
{
    m_horizontal = 0.0f;
    m_vertical = 0.0f;
    m_handbrake = 0.0f;
}

float KeyboardAxes::Step(float value, float target, float dt, const KeyboardRamp& ramp)
{
    if (target != 0.0f && value != 0.0f && Mathf::Sign(target) != Mathf::Sign(value))
        value = 0.0f; // reversing does not crawl back through the middle
    if (target == 0.0f)
        return Mathf::MoveTowards(value, 0.0f, ramp.fall * dt);
    return Mathf::MoveTowards(value, target, ramp.rise * dt);
}

void KeyboardAxes::Update(float dt, bool left, bool right, bool up, bool down, bool handbrake)
{
    auto one = [](bool held) { return held ? 1.0f : 0.0f; };
    m_horizontal = Step(m_horizontal, one(right) - one(left), dt, steer);
    m_vertical = Step(m_vertical, one(up) - one(down), dt, pedals);
    m_handbrake = one(handbrake); // a lever: on or off
}

} // namespace host
