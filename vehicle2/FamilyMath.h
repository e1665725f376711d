#pragma once
// FamilyMath: the small helpers of the second vehicle family: sign rules, the guarded division used
// wherever an authored value may be zero, and the one-warning latch that reports such a value once.
// Header only, no state beyond the caller's latch. Any thread.

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Vector3.h"

#include <string_view>

namespace family
{

using host::Vector3;

// +1 for x >= 0, -1 otherwise (the family's sign).
constexpr float Sign(float x)
{
    return x >= 0.0f ? 1.0f : -1.0f;
}
// -1, 0 or +1.
constexpr float Sgn3(float x)
{
    return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
}
constexpr float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
inline float Abs(float v)
{
    return v < 0.0f ? -v : v;
}
// Whichever of the two is farther from 0, sign kept (a when they tie).
inline float MaxAbs(float a, float b)
{
    return Abs(b) > Abs(a) ? b : a;
}

inline constexpr float kDegPerRad = 57.29578f;
inline constexpr float kRadPerDeg = 0.017453292f;
inline constexpr float kPi = 3.1415927f;

// Warns once per latch: a scene value that would divide by zero is reported the first time it is met.
inline void WarnOnce(bool& latch, std::string_view text)
{
    if (latch)
        return;
    latch = true;
    host::LogWarning(text);
}

// num / den, or fallback (with one warning through latch) when den is zero or not finite.
inline float SafeDivide(float num, float den, float fallback, bool& latch, std::string_view what)
{
    if (den != 0.0f && host::Mathf::IsFinite(den))
        return num / den;
    WarnOnce(latch, what);
    return fallback;
}

} // namespace family
