/*
 * Builds, edits and samples keyframe curves whose key block is shared between copies. Constructor
 * and insertion keep keys sorted with distinct times, which sampling needs for its search and its
 * division by the key spacing. Factories pass through Made, which swaps a new block for an
 * identical kept one. Every change to existing keys goes through Edit, which first detaches a
 * shared block, so other curves never see it.
 */
#include "host/physics/AnimationCurve.h"

#include "host/core/math/Mathf.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace host
{

namespace
{
// Factory-made key lists kept for sharing: the defaults of a kind of part are made once per part,
// always with the same few keys.
constexpr std::size_t kKeptMade = 32;
constexpr std::ptrdiff_t kWalkedKeys = 6;

// Compares bits, so 0.0f and -0.0f count as different; such curves merely don't share.
bool SameKeys(const std::vector<Keyframe>& a, const std::vector<Keyframe>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Keyframe)) == 0;
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    // Stability decides duplicates: of keys at one time, the first given survives. Times 1, 0, 1
    // become 0, 1, with the earlier of the two 1s kept.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    std::vector<Keyframe> unique;
    unique.reserve(keys.size());
    for (const Keyframe& key : keys)
        if (unique.empty() || unique.back().time != key.time)
            unique.push_back(key);
    if (!unique.empty())
        m_keys = std::make_shared<std::vector<Keyframe>>(std::move(unique));
}

AnimationCurve AnimationCurve::Made(std::vector<Keyframe> keys)
{
    AnimationCurve curve(std::move(keys));
    if (!curve.m_keys)
        return curve;
    static std::mutex guard;
    static std::vector<std::shared_ptr<std::vector<Keyframe>>> kept;
    // Guards the list for factories running on several threads. The list's own reference keeps the
    // use count above one for any curve holding a kept block, so Edit copies it instead of
    // changing it.
    const std::lock_guard<std::mutex> lock(guard);
    for (const auto& k : kept)
        if (SameKeys(*k, *curve.m_keys))
        {
            curve.m_keys = k;
            return curve;
        }
    // Once the list is full, further curves keep their own block.
    if (kept.size() < kKeptMade)
        kept.push_back(curve.m_keys);
    return curve;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
        return Made({{t0, v0, 0.0f, 0.0f}});
    // Reversed ends work too: (2, 10) to (0, 0) gives slope -10 / -2 = 5, and the constructor
    // sorts the keys.
    const float slope = (v1 - v0) / (t1 - t0);
    return Made({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    return Made({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
        return Made({{t0, v0, 0.0f, 0.0f}});
    return Made({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

const std::vector<Keyframe>& AnimationCurve::Keys() const
{
    static const std::vector<Keyframe> none;
    return m_keys ? *m_keys : none;
}

std::vector<Keyframe>& AnimationCurve::Edit()
{
    if (!m_keys)
        m_keys = std::make_shared<std::vector<Keyframe>>();
    else if (m_keys.use_count() > 1)
        m_keys = std::make_shared<std::vector<Keyframe>>(*m_keys);
    // A detach leaves references taken earlier from Keys() pointing at the old block.
    return *m_keys;
}

float AnimationCurve::Evaluate(float t) const
{
    // RemoveKey can leave an empty block, so a null check alone isn't enough.
    if (!m_keys || m_keys->empty())
        return 0.0f;
    const Keyframe* first = m_keys->data();
    const Keyframe* end = first + m_keys->size();
    if (!(t > first->time)) // also NaN
        return first->value;
    if (t >= (end - 1)->time)
        return (end - 1)->value;

    // The first key later than t; t lies strictly inside the range, so both neighbours exist. A few
    // keys are walked in order, more are searched by halves.
    const Keyframe* next = first + 1;
    // The walk needs no end check: t is below the last key's time, so it stops there at the
    // latest.
    if (end - first <= kWalkedKeys)
        while (!(t < next->time))
            ++next;
    else
        next = std::upper_bound(first, end, t, [](float time, const Keyframe& key) { return time < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (!Mathf::IsFinite(a.outTangent) || !Mathf::IsFinite(b.inTangent))
        return a.value;

    // Tangents are per unit of time, so dt scales them to the 0..1 range of s. Keys (0, 0) and (2,
    // 10) with slopes 5 give, at t = 1, 0 + 1.25 + 5 - 1.25 = 5.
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
    const std::vector<Keyframe>& now = Keys();
    const auto at = std::lower_bound(now.begin(), now.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != now.end() && at->time == key.time)
        return -1;
    // Kept as an index because Edit may move to another block, leaving the iterator in the old
    // one.
    const auto index = at - now.begin();
    std::vector<Keyframe>& keys = Edit();
    keys.insert(keys.begin() + index, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value)
{
    const int index = AddKey(Keyframe{time, value, 0.0f, 0.0f});
    if (index < 0)
        return index;
    std::vector<Keyframe>& keys = Edit();
    Keyframe& key = keys[static_cast<std::size_t>(index)];
    if (index > 0 && index + 1 < Length())
    {
        // Smooth: the slope of the chord between the two neighbours.
        const Keyframe& before = keys[static_cast<std::size_t>(index - 1)];
        const Keyframe& after = keys[static_cast<std::size_t>(index + 1)];
        // Between (0, 0) and (4, 8) the slope is 2, whatever the new value; the neighbours'
        // tangents stay as they are.
        const float slope = (after.value - before.value) / (after.time - before.time);
        key.inTangent = slope;
        key.outTangent = slope;
    }
    return index;
}

void AnimationCurve::RemoveKey(int index)
{
    if (index >= 0 && index < Length())
    {
        std::vector<Keyframe>& keys = Edit();
        keys.erase(keys.begin() + index);
    }
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= Length())
        return -1;
    // Copied by value, since the key is removed before the insertion so that it can't block its
    // own time. If another key holds the new time, the old one goes back to its former index.
    const Keyframe old = Keys()[static_cast<std::size_t>(index)];
    RemoveKey(index);
    const int moved = AddKey(key);
    if (moved < 0)
        AddKey(old);
    return moved;
}

} // namespace host
