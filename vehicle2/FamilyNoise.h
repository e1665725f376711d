/*
 * Hashes the four lattice corners round a point to gradients, takes each one's dot product with
 * the offset from its corner, and blends the four results by a smooth fade.
 */
#pragma once
// FamilyNoise: smooth 2-D gradient noise in 0..1 (about 0.5 on average), repeating every 256 units,
// used to roughen dents. Pure function of its inputs; any thread; no allocation.

#include <cmath>
#include <cstdint>

namespace family
{

inline float PerlinNoise(float x, float y)
{
    auto hash = [](int ix, int iy) {
        // The mask makes the pattern repeat and also wraps negative cells: -1 becomes 255.
        std::uint32_t h = static_cast<std::uint32_t>(ix & 255) * 374761393u + static_cast<std::uint32_t>(iy & 255) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return h ^ (h >> 16);
    };
    auto grad = [&](int ix, int iy, float dx, float dy) {
        switch (hash(ix, iy) & 7u)
        {
        case 0: return dx + dy;
        case 1: return dx - dy;
        case 2: return -dx + dy;
        case 3: return -dx - dy;
        case 4: return dx;
        case 5: return -dx;
        case 6: return dy;
        default: return -dy;
        }
    };
    // Runs from 0 to 1 with no slope at either end, so neighbouring cells join without a crease;
    // 0.5 stays 0.5.
    auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
    // floor, unlike a plain cast, keeps the offsets in 0..1 for negative input: -0.25 lies in cell
    // -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    const float a = grad(ix, iy, dx, dy) + u * (grad(ix + 1, iy, dx - 1.0f, dy) - grad(ix, iy, dx, dy));
    const float b = grad(ix, iy + 1, dx, dy - 1.0f) + u * (grad(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f) - grad(ix, iy + 1, dx, dy - 1.0f));
    const float n = a + v * (b - a); // about -1..1
    const float r = n * 0.5f + 0.5f;
    return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
}

} // namespace family
