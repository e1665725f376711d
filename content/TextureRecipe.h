#pragma once
// TextureRecipe: the two building blocks of the textures made in code: smooth value noise on a grid
// that repeats across the texture's edges (so a tiled surface shows no seam), and a square texture
// filled texel by texel from a function of (u, v, x, y). Every recipe seeds its own noise, so a
// texture is the same on every run. Main thread only (textures are main-thread assets).

#include "host/core/math/Color.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "host/render/Rgba8.h"
#include "host/render/Texture.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace content
{

// Smooth value noise, 0..1, repeating every 1.0 in u and v with `cells` cells per repeat.
class TilingNoise
{
public:
    TilingNoise(int cells, std::uint64_t seed) : m_cells(cells), m_values(static_cast<std::size_t>(cells * cells))
    {
        host::Random random(seed);
        for (float& v : m_values)
            v = random.Value();
    }
    float At(float u, float v) const
    {
        const float x = u * static_cast<float>(m_cells);
        const float y = v * static_cast<float>(m_cells);
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0);
        const float fy = y - static_cast<float>(y0);
        const float sx = fx * fx * (3.0f - 2.0f * fx);
        const float sy = fy * fy * (3.0f - 2.0f * fy);
        const float a = Cell(x0, y0), b = Cell(x0 + 1, y0), c = Cell(x0, y0 + 1), d = Cell(x0 + 1, y0 + 1);
        return host::Mathf::Lerp(host::Mathf::Lerp(a, b, sx), host::Mathf::Lerp(c, d, sx), sy);
    }

private:
    float Cell(int x, int y) const
    {
        const int cx = ((x % m_cells) + m_cells) % m_cells;
        const int cy = ((y % m_cells) + m_cells) % m_cells;
        return m_values[static_cast<std::size_t>(cy * m_cells + cx)];
    }
    int m_cells;
    std::vector<float> m_values;
};

// A size x size bilinear texture; texel(u, v, x, y) gives each texel's colour, u and v at its centre.
template <class Fn> std::shared_ptr<host::Texture> GenerateTexture(int size, const char* name, Fn&& texel)
{
    auto texture = host::Texture::Create(size, size, name);
    if (texture == nullptr)
        return nullptr;
    std::vector<host::Rgba8> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                host::Rgba8::FromColor(texel(u, v, x, y));
        }
    (void)texture->SetPixels(std::move(pixels));
    texture->filter = host::TextureFilter::Bilinear;
    return texture;
}

} // namespace content
