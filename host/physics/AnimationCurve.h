#pragma once
// AnimationCurve: a keyframed curve y(t) as the usual engine curves are: each key has a time, a value
// and in/out tangents (slopes, dy/dt); between two keys the curve is the cubic Hermite spline through
// them with the first key's out-tangent and the second key's in-tangent. An infinite tangent on either
// side makes that segment stepped (it holds the first key's value). Outside the key range the curve
// holds the first or last value. No keys: 0. Evaluate never allocates. Value type. A curve of up to
// four keys also keeps a copy of them inside itself, which Evaluate reads: the keys then sit beside the
// component that owns the curve instead of in a block of their own. That copy and its count lead the
// object, so evaluating a small curve reads one or two cache lines of its owner and nothing else.

#include <array>
#include <vector>

namespace host
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); with t0 == t1 a single key.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Two keys at t0 and t1, both of value v, flat tangents.
    static AnimationCurve Constant(float t0, float t1, float v);
    // Eases from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;

    // Inserts in time order and returns the key's index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // Adds a key whose tangents follow its neighbours (flat at the ends); returns its index or -1.
    int AddKey(float time, float value);
    void RemoveKey(int index);
    // Replaces key index (and re-sorts); returns its new index, -1 for a bad index or a taken time.
    int MoveKey(int index, const Keyframe& key);

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    int Length() const { return m_nearCount >= 0 ? m_nearCount : static_cast<int>(m_keys.size()); }
    // The last key's time (0 without keys), kept beside the key count.
    float EndTime() const { return m_endTime; }

private:
    static constexpr int kNearKeys = 4;
    void MirrorKeys(); // after every change of m_keys

    int m_nearCount = 0;    // keys mirrored in m_near, or -1 when there are more than fit
    float m_endTime = 0.0f; // the last key's time, 0 without keys
    std::array<Keyframe, kNearKeys> m_near{};
    std::vector<Keyframe> m_keys; // sorted by time, no two at the same time
};

} // namespace host
