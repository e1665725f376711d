#pragma once
// Mathf: the host's scalar maths on 32-bit floats (angles in degrees unless a name says Rad).
// Pure functions, safe from any thread. The rules the game's authored numbers rely on are written in
// docs/conventions.md: Sign(0) is +1, Lerp clamps its factor, InverseLerp(a, a, v) is 0, and Round /
// RoundToInt round half to even.

#include <cmath>
#include <cstdint>
#include <limits>

namespace host::Mathf
{

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest normal float: the "is this practically zero" floor for divisions, not a tolerance.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// +1 for x >= 0 (including +0 and -0), -1 otherwise. NaN gives -1.
constexpr float Sign(float x)
{
    return x >= 0.0f ? 1.0f : -1.0f;
}

constexpr float Abs(float x)
{
    return x < 0.0f ? -x : (x == 0.0f ? 0.0f : x);
}
constexpr int Abs(int x)
{
    return x < 0 ? -x : x;
}
constexpr float Min(float a, float b)
{
    return a < b ? a : b;
}
constexpr float Max(float a, float b)
{
    return a > b ? a : b;
}
constexpr int Min(int a, int b)
{
    return a < b ? a : b;
}
constexpr int Max(int a, int b)
{
    return a > b ? a : b;
}

constexpr float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
// t is clamped to [0, 1], so Lerp never overshoots either end.
constexpr float Lerp(float a, float b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b (no range to lie in).
constexpr float InverseLerp(float a, float b, float v)
{
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

inline float Sqrt(float x)
{
    return std::sqrt(x);
}
inline float Sin(float rad)
{
    return std::sin(rad);
}
inline float Cos(float rad)
{
    return std::cos(rad);
}
inline float Tan(float rad)
{
    return std::tan(rad);
}
inline float Asin(float x)
{
    return std::asin(x);
}
inline float Acos(float x)
{
    return std::acos(x);
}
inline float Atan(float x)
{
    return std::atan(x);
}
inline float Atan2(float y, float x)
{
    return std::atan2(y, x);
}
inline float Pow(float x, float p)
{
    return std::pow(x, p);
}
inline float Exp(float x)
{
    return std::exp(x);
}
inline float Log(float x)
{
    return std::log(x);
}
inline float Log10(float x)
{
    return std::log10(x);
}
inline float Floor(float x)
{
    return std::floor(x);
}
inline float Ceil(float x)
{
    return std::ceil(x);
}
inline bool IsFinite(float x)
{
    return std::isfinite(x);
}

// Round half to even ("banker's rounding"): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
// Written out rather than relying on the FPU rounding mode, which a library could have changed.
inline float Round(float x)
{
    if (!std::isfinite(x))
    {
        return x;
    }
    const float lower = std::floor(x);
    const float frac = x - lower; // exact for floats
    if (frac > 0.5f || (frac == 0.5f && std::fmod(lower, 2.0f) != 0.0f))
    {
        return std::copysign(lower + 1.0f, x);
    }
    return std::copysign(lower, x);
}

// Float to int for the *ToInt family: saturates outside the int range and maps NaN to 0 so that a
// stray value never turns into undefined behaviour.
inline int SaturateToInt(float x)
{
    if (std::isnan(x))
    {
        return 0;
    }
    if (x >= 2147483648.0f)
    {
        return std::numeric_limits<int>::max();
    }
    if (x < -2147483648.0f)
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(x);
}
inline int FloorToInt(float x)
{
    return SaturateToInt(std::floor(x));
}
inline int CeilToInt(float x)
{
    return SaturateToInt(std::ceil(x));
}
inline int RoundToInt(float x)
{
    return SaturateToInt(Round(x));
}

// Moves current towards target by at most maxDelta; a negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length]; works for negative t (Repeat(-1, 360) == 359).
inline float Repeat(float t, float length)
{
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Bounces t between 0 and length.
inline float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Shortest signed difference from current to target (degrees), in (-180, 180].
inline float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return delta;
}

// Lerp of angles (degrees) that goes the short way round, so 350 -> 10 passes through 0.
// The result is not wrapped: LerpAngle(350, 10, 0.5) is 360.
inline float LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
    {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to; t is clamped to [0, 1].
inline float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards target (the closed-form approximation of Game Programming Gems 4,
// "Critically Damped Ease-In/Ease-Out Smoothing"). velocity is carried between calls by the caller
// (units per second); smoothTime is roughly the time to reach the target (s); maxSpeed caps the speed
// (units/s); deltaTime is the step (s). A non-positive step leaves everything as it is.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    if (!(deltaTime > 0.0f))
    {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: the approximation can step past the target on large steps.
    if ((originalTarget - current > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

// Equal within a relative tolerance of 1e-6 (and an absolute floor for values near zero).
inline bool Approximately(float a, float b)
{
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

} // namespace host::Mathf
