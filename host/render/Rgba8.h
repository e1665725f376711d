#pragma once
// Rgba8: one texel of 8-bit red, green, blue and alpha (255 = full). Value type, any thread.

#include "host/core/math/Color.h"

#include <cstdint>

namespace host
{

struct Rgba8
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Rgba8&) const = default;

    // Channels are clamped to [0, 1] and rounded to the nearest step.
    static constexpr Rgba8 FromColor(Color c)
    {
        auto channel = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    constexpr Color ToColor() const
    {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
};

} // namespace host
