#pragma once
// Color: linear RGBA colour of 32-bit floats, each channel nominally in [0, 1] (a = 1 is opaque).
// Value type, safe from any thread.

#include "host/core/math/Mathf.h"
#include "host/core/math/Vector4.h"

#include <optional>
#include <string_view>

namespace host
{

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The classic "yellow" of the game's UI art: (1, 0.92, 0.016).
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    // t is clamped to [0, 1].
    static constexpr Color Lerp(Color from, Color to, float t)
    {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }

    // "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 1 when omitted). Anything else is empty.
    static std::optional<Color> FromHex(std::string_view text);
};

constexpr Color operator*(float s, Color c)
{
    return c * s;
}

} // namespace host
