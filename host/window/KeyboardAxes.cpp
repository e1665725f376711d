/*
 * Turns presses and releases of the driving keys into axis values that ramp over time. SetKey only
 * counts the keys held per direction. Update compares those counts, moves both axes through Step
 * and writes the results to the feed, so a key press shows up at the next Update.
 */
#include "host/window/KeyboardAxes.h"

#include "host/core/math/Mathf.h"
#include "host/ui/KeyCode.h"
#include "host/ui/draw/InputFeed.h"

namespace host
{

void KeyboardAxes::SetKey(int hostKey, bool held)
{
    int slot = -1;
    switch (hostKey)
    {
    case KeyCode::LeftArrow:
    case KeyCode::A:
        slot = Left;
        break;
    case KeyCode::RightArrow:
    case KeyCode::D:
        slot = Right;
        break;
    case KeyCode::UpArrow:
    case KeyCode::W:
        slot = Up;
        break;
    case KeyCode::DownArrow:
    case KeyCode::S:
        slot = Down;
        break;
    case KeyCode::Space:
        slot = HandbrakeKey;
        break;
    default:
        return;
    }
    int& count = m_held[static_cast<std::size_t>(slot)];
    // A count instead of a flag keeps a direction held until both of its keys are up. The floor at
    // 0 absorbs a release that arrives after ReleaseAll has cleared the count.
    count = Mathf::Max(0, count + (held ? 1 : -1));
}

void KeyboardAxes::ReleaseAll()
{
    m_held = {};
    m_horizontal = 0.0f;
    m_vertical = 0.0f;
}

float KeyboardAxes::Step(float value, float target, float dt, float sensitivity, float gravity)
{
    if (target != 0.0f && value != 0.0f && Mathf::Sign(target) != Mathf::Sign(value))
        value = 0.0f; // snap: reversing does not crawl back through the middle
    if (target == 0.0f)
    {
        const float fall = gravity * dt;
        return Mathf::Abs(value) <= fall ? 0.0f : value - Mathf::Sign(value) * fall;
    }
    const float rise = sensitivity * dt;
    // Landing on the target once it is within one step prevents overshoot: at sensitivity 3 and dt
    // 0.1, the value goes 0, 0.3, 0.6, 0.9, then 1.
    return Mathf::Abs(target - value) <= rise ? target : value + Mathf::Sign(target - value) * rise;
}

void KeyboardAxes::Update(float dt, InputFeed& feed)
{
    auto held = [&](int slot) { return m_held[static_cast<std::size_t>(slot)] > 0 ? 1.0f : 0.0f; };
    // Opposite keys held together give 1 - 1 = 0, so the axis falls back to the middle.
    m_horizontal = Step(m_horizontal, held(Right) - held(Left), dt, sensitivity, gravity);
    m_vertical = Step(m_vertical, held(Up) - held(Down), dt, sensitivity, gravity);
    feed.SetAxis(InputSource::Keyboard, "Horizontal", m_horizontal);
    feed.SetAxis(InputSource::Keyboard, "Vertical", m_vertical);
    feed.SetAxis(InputSource::Keyboard, "Jump", held(HandbrakeKey));
}

} // namespace host
