#pragma once
// AnimationCurve: a keyframed curve y(t) as the usual engine curves are: each key has a time, a value
// and in/out tangents (slopes, dy/dt); between two keys the curve is the cubic Hermite spline through
// them with the first key's out-tangent and the second key's in-tangent. An infinite tangent on either
// side makes that segment stepped (it holds the first key's value). Outside the key range the curve
// holds the first or last value. No keys: 0. Evaluate never allocates. Value type whose keys are
// shared between copies and copied only when one of them is edited: the many vehicles made from one
// file, and the many parts made with the same default curve, all read one block of keys, which then
// stays in the cache instead of each owner carrying (and the step fetching) keys of its own.
// Evaluating is safe from any thread while nobody edits that curve; the factories may be called from
// any thread.

#include <memory>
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

    const std::vector<Keyframe>& Keys() const;
    int Length() const { return m_keys ? static_cast<int>(m_keys->size()) : 0; }
    // The last key's time (0 without keys).
    float EndTime() const { return m_keys && !m_keys->empty() ? m_keys->back().time : 0.0f; }

private:
    // A curve made by a factory shares the keys of an equal one made before (a few are kept).
    static AnimationCurve Made(std::vector<Keyframe> keys);
    std::vector<Keyframe>& Edit(); // the keys, made this curve's own first

    // Sorted by time, no two at the same time; null without keys. Never changed while shared.
    std::shared_ptr<std::vector<Keyframe>> m_keys;
};

} // namespace host
