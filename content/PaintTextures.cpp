#include "content/PaintTextures.h"

#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "host/render/Rgba8.h"
#include "host/render/Texture.h"

#include <cmath>

namespace content
{

using host::Color;
using host::Rgba8;

namespace
{

// Smooth value noise on a repeating grid, 0..1: the base of asphalt grain and camouflage blobs.
class TilingNoise
{
public:
    TilingNoise(int cells, std::uint64_t seed)
        : m_cells(cells), m_values(static_cast<std::size_t>(cells * cells))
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

template <class Fn> std::shared_ptr<host::Texture> Generate(int size, const char* name, Fn&& texel)
{
    auto texture = host::Texture::Create(size, size, name);
    if (texture == nullptr)
        return nullptr;
    std::vector<Rgba8> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x)] = Rgba8::FromColor(texel(u, v, x, y));
        }
    (void)texture->SetPixels(std::move(pixels));
    texture->filter = host::TextureFilter::Bilinear;
    return texture;
}

} // namespace

std::shared_ptr<host::Texture> PaintTexture(const PaintSpec& recipe)
{
    const int size = host::Mathf::Clamp(recipe.size, 4, 1024);
    host::Random flakes(recipe.seed);
    const TilingNoise blobs(6, recipe.seed + 1);
    return Generate(size, "Paint",
                    [&](float u, float v, int, int)
                    {
                        switch (recipe.pattern)
                        {
                        case PaintPattern::Solid:
                            return recipe.base;
                        case PaintPattern::Metallic:
                        {
                            // Fine flake: a little brighter or darker per texel, as metallic paint catches
                            // light.
                            const float flake = 0.9f + 0.2f * flakes.Value();
                            return Color{recipe.base.r * flake, recipe.base.g * flake, recipe.base.b * flake, 1.0f};
                        }
                        case PaintPattern::Stripes:
                            // Two racing stripes down the middle of the texture.
                            return (std::abs(u - 0.5f) > 0.06f && std::abs(u - 0.5f) < 0.16f) ? recipe.accent
                                                                                              : recipe.base;
                        case PaintPattern::TwoTone:
                            return v > 0.55f ? recipe.accent : recipe.base;
                        case PaintPattern::Camo:
                        {
                            const float n = blobs.At(u, v);
                            return n > 0.62f ? recipe.accent : (n < 0.35f ? recipe.base * 0.6f : recipe.base);
                        }
                        }
                        return recipe.base;
                    });
}

std::shared_ptr<host::Texture> Swatch(Color color, int size)
{
    return Generate(host::Mathf::Clamp(size, 1, 256), "Swatch",
                    [&](float, float, int, int) { return color; });
}

std::vector<PaintSpec> GaragePaints()
{
    return {
        {{0.78f, 0.08f, 0.06f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, PaintPattern::Metallic, 128, 1},
        {{0.05f, 0.25f, 0.7f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, PaintPattern::Stripes, 128, 2},
        {{0.95f, 0.75f, 0.05f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, PaintPattern::TwoTone, 128, 3},
        {{0.15f, 0.5f, 0.2f, 1.0f}, {0.35f, 0.3f, 0.2f, 1.0f}, PaintPattern::Camo, 128, 4},
        {{0.9f, 0.9f, 0.92f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, PaintPattern::Metallic, 128, 5},
        {{0.08f, 0.08f, 0.09f, 1.0f}, {0.9f, 0.4f, 0.0f, 1.0f}, PaintPattern::Stripes, 128, 6},
    };
}

std::shared_ptr<host::Texture> AsphaltTexture(int size, std::uint64_t seed)
{
    host::Random grain(seed);
    const TilingNoise patches(8, seed + 1);
    return Generate(size, "Asphalt",
                    [&](float u, float v, int, int)
                    {
                        const float base = 0.27f + 0.07f * patches.At(u, v) + 0.06f * (grain.Value() - 0.5f);
                        Color c{base, base, base * 1.04f, 1.0f};
                        // A dashed white lane mark along v, one dash per texture repeat.
                        if (std::abs(u - 0.5f) < 0.012f && v > 0.2f && v < 0.7f)
                            c = Color{0.85f, 0.85f, 0.8f, 1.0f};
                        return c;
                    });
}

std::shared_ptr<host::Texture> CheckerTexture(Color a, Color b, int squares, int size)
{
    squares = host::Mathf::Max(squares, 1);
    return Generate(size, "Checker",
                    [&](float u, float v, int, int)
                    {
                        const int cu = static_cast<int>(u * static_cast<float>(squares));
                        const int cv = static_cast<int>(v * static_cast<float>(squares));
                        return ((cu + cv) % 2 == 0) ? a : b;
                    });
}

std::shared_ptr<host::Texture> HazardStripeTexture(int size)
{
    return Generate(size, "Hazard Stripes",
                    [&](float u, float v, int, int)
                    {
                        const float t = u + v;
                        return std::fmod(t * 4.0f, 1.0f) < 0.5f ? Color{0.95f, 0.75f, 0.05f, 1.0f}
                                                                : Color{0.08f, 0.08f, 0.08f, 1.0f};
                    });
}

} // namespace content
