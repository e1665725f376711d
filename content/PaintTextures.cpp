/*
 * Paints the procedural textures: car paints, plain swatches, asphalt, checkers and hazard
 * stripes. Each texture function passes GenerateTexture a size, a name and a callback that turns a
 * texel's u and v into a colour. The callbacks capture locals by reference, so they must not be
 * kept beyond the call. Where random grain is used, the callback advances a generator seeded by
 * the caller, which makes the result depend on the order in which texels are asked for.
 */
#include "content/PaintTextures.h"

#include "content/TextureRecipe.h"

#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "host/render/Rgba8.h"
#include "host/render/Texture.h"

#include <cmath>

namespace content
{

using host::Color;
using host::Rgba8;

// Solid and Metallic use only the base colour; the other patterns mix in the accent. The noise
// takes the seed plus one, so it does not start from the flakes' seed.
std::shared_ptr<host::Texture> PaintTexture(const PaintSpec& recipe)
{
    const int size = host::Mathf::Clamp(recipe.size, 4, 1024);
    host::Random flakes(recipe.seed);
    const TilingNoise blobs(6, recipe.seed + 1);
    return GenerateTexture(size, "Paint",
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
                            // One factor scales all three channels, so brightness varies while the
                            // hue holds. A draw of 0.5 gives a factor of 1.0, the base colour
                            // itself.
                            return Color{recipe.base.r * flake, recipe.base.g * flake, recipe.base.b * flake, 1.0f};
                        }
                        // The stripes cover u from 0.34 to 0.44 and from 0.56 to 0.66, with base
                        // colour in the gap between them.
                        case PaintPattern::Stripes:
                            // Two racing stripes down the middle of the texture.
                            return (std::abs(u - 0.5f) > 0.06f && std::abs(u - 0.5f) < 0.16f) ? recipe.accent
                                                                                              : recipe.base;
                        case PaintPattern::TwoTone:
                            return v > 0.55f ? recipe.accent : recipe.base;
                        case PaintPattern::Camo:
                        {
                            const float n = blobs.At(u, v);
                            // Two thresholds cut the noise into three tones: accent above 0.62,
                            // darkened base below 0.35, plain base between.
                            return n > 0.62f ? recipe.accent : (n < 0.35f ? recipe.base * 0.6f : recipe.base);
                        }
                        }
                        // Reached only by a pattern value that matches no case, which then paints
                        // as solid.
                        return recipe.base;
                    });
}

std::shared_ptr<host::Texture> Swatch(Color color, int size)
{
    return GenerateTexture(host::Mathf::Clamp(size, 1, 256), "Swatch",
                    [&](float, float, int, int) { return color; });
}

// The values are positional: base, accent, pattern, size, seed. Separate seeds give the two
// metallic paints different flake.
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
    return GenerateTexture(size, "Asphalt",
                    [&](float u, float v, int, int)
                    {
                        // Broad patches and fine grain are added to a dark grey. With both at 0.5
                        // the tone is 0.305, and blue is lifted to about 0.317. The grain is drawn
                        // before the lane test, so the dash does not shift the random sequence.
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
    // At least one square; with exactly one, the whole texture is a.
    squares = host::Mathf::Max(squares, 1);
    return GenerateTexture(size, "Checker",
                    [&](float u, float v, int, int)
                    {
                        const int cu = static_cast<int>(u * static_cast<float>(squares));
                        const int cv = static_cast<int>(v * static_cast<float>(squares));
                        // With 8 squares, u = 0.3 and v = 0.1 fall in column 2, row 0: an even
                        // sum, so a. An odd count puts equal colours side by side where the
                        // texture repeats.
                        return ((cu + cv) % 2 == 0) ? a : b;
                    });
}

std::shared_ptr<host::Texture> HazardStripeTexture(int size)
{
    return GenerateTexture(size, "Hazard Stripes",
                    [&](float u, float v, int, int)
                    {
                        const float t = u + v;
                        // Lines of equal u + v make the stripes diagonal. A whole step in u or v
                        // moves the value by 4 full periods, so the pattern meets itself when
                        // tiled.
                        return std::fmod(t * 4.0f, 1.0f) < 0.5f ? Color{0.95f, 0.75f, 0.05f, 1.0f}
                                                                : Color{0.08f, 0.08f, 0.08f, 1.0f};
                    });
}

} // namespace content
