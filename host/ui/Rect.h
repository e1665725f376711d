#pragma once
// Rect: an axis-aligned rectangle on screen or on a canvas: x, y of the bottom-left corner, then
// width and height, in pixels (screen) or reference pixels (canvas), y up. Value type, any thread.

#include "host/core/math/Vector2.h"

namespace host
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace host
