#include "host/physics/AnimationCurve.h"

#include "host/core/math/Mathf.h"

#include <algorithm>

namespace host
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& key : keys)
        if (m_keys.empty() || m_keys.back().time != key.time)
            m_keys.push_back(key);
    MirrorKeys();
}

void AnimationCurve::MirrorKeys()
{
    m_endTime = m_keys.empty() ? 0.0f : m_keys.back().time;
    if (m_keys.size() > m_near.size())
    {
        m_nearCount = -1;
        return;
    }
    std::copy(m_keys.begin(), m_keys.end(), m_near.begin());
    m_nearCount = static_cast<int>(m_keys.size());
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
        return AnimationCurve({{t0, v0, 0.0f, 0.0f}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    return AnimationCurve({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
        return AnimationCurve({{t0, v0, 0.0f, 0.0f}});
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float t) const
{
    const Keyframe* first = m_nearCount >= 0 ? m_near.data() : m_keys.data();
    const Keyframe* end = first + (m_nearCount >= 0 ? m_nearCount : static_cast<int>(m_keys.size()));
    if (first == end)
        return 0.0f;
    if (!(t > first->time)) // also NaN
        return first->value;
    if (t >= (end - 1)->time)
        return (end - 1)->value;

    // The first key later than t; t lies strictly inside the range, so both neighbours exist. A few
    // keys are walked in order, more are searched by halves.
    const Keyframe* next = first + 1;
    if (m_nearCount >= 0)
        while (!(t < next->time))
            ++next;
    else
        next = std::upper_bound(first, end, t, [](float time, const Keyframe& key) { return time < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (!Mathf::IsFinite(a.outTangent) || !Mathf::IsFinite(b.inTangent))
        return a.value;

    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != m_keys.end() && at->time == key.time)
        return -1;
    const auto inserted = m_keys.insert(at, key);
    MirrorKeys();
    return static_cast<int>(inserted - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value)
{
    const int index = AddKey(Keyframe{time, value, 0.0f, 0.0f});
    if (index < 0)
        return index;
    Keyframe& key = m_keys[static_cast<std::size_t>(index)];
    if (index > 0 && index + 1 < Length())
    {
        // Smooth: the slope of the chord between the two neighbours.
        const Keyframe& before = m_keys[static_cast<std::size_t>(index - 1)];
        const Keyframe& after = m_keys[static_cast<std::size_t>(index + 1)];
        const float slope = (after.value - before.value) / (after.time - before.time);
        key.inTangent = slope;
        key.outTangent = slope;
        MirrorKeys();
    }
    return index;
}

void AnimationCurve::RemoveKey(int index)
{
    if (index >= 0 && index < Length())
        m_keys.erase(m_keys.begin() + index);
    MirrorKeys();
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= Length())
        return -1;
    const Keyframe old = m_keys[static_cast<std::size_t>(index)];
    m_keys.erase(m_keys.begin() + index);
    MirrorKeys();
    const int moved = AddKey(key);
    if (moved < 0)
        AddKey(old);
    return moved;
}

} // namespace host
