/*
 * Limits the value on every read as well as on every write, so a range changed in between already
 * counts in the next read and in a drag's before and after comparison.
 */
#include "host/ui/Slider.h"

#include "host/core/math/Mathf.h"

namespace host
{

float Slider::Constrain(float value) const
{
    const float lo = Mathf::Min(minValue, maxValue);
    const float hi = Mathf::Max(minValue, maxValue);
    // NaN is unequal to itself and becomes the lower bound.
    float v = value == value ? Mathf::Clamp(value, lo, hi) : lo;
    // Rounding may leave the range, so the bounds are rounded inwards: with 0 to 2.6, the value
    // 2.6 rounds to 3 and is brought back to 2.
    if (wholeNumbers)
        v = Mathf::Clamp(Mathf::Round(v), Mathf::Ceil(lo), Mathf::Floor(hi));
    return v;
}

float Slider::NormalizedValue() const
{
    return Mathf::InverseLerp(minValue, maxValue, Value());
}

bool Slider::Drag(float value)
{
    if (!interactable || !IsActiveAndEnabled())
        return false;
    const float before = Value();
    SetValue(value);
    const float after = Value();
    if (after == before)
        return false;
    onValueChanged.Invoke(after);
    return true;
}

bool Slider::DragNormalized(float share)
{
    return Drag(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(share)));
}

} // namespace host
