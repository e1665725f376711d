// SurfaceTextures: tiling surface textures made in code.
#include "content/SurfaceTextures.h"

#include "content/TextureRecipe.h"

#include <array>
#include <cmath>

namespace content
{

using host::Color;

namespace
{

constexpr Color kLaneWhite{0.86f, 0.86f, 0.8f, 1.0f};

// blue scales the blue channel alone: above 1 the grey turns cool, below 1 warm.
Color Grey(float v, float blue = 1.0f)
{
    return {v, v, v * blue, 1.0f};
}

// Darker or lighter, alpha kept.
Color Shade(Color c, float s)
{
    return {c.r * s, c.g * s, c.b * s, c.a};
}

// Uses floor rather than a cast, so negative input also wraps upwards: -0.25 gives 0.75.
float Fract(float x)
{
    return x - std::floor(x);
}

std::shared_ptr<host::Texture> Asphalt()
{
    // The generator is drawn from as the texels are filled in row order, so the speckle depends on
    // the number of draws. An added or removed draw shifts the grain of the texels after it.
    host::Random grain(11);
    const TilingNoise patches(8, 12);
    return GenerateTexture(256, "Asphalt",
                           [&](float u, float v, int, int)
                           {
                               // With both noises in 0 to 1, the grey stays between about 0.165
                               // and 0.305, well below the lane mark.
                               const float base =
                                   0.2f + 0.07f * patches.At(u, v) + 0.07f * (grain.Value() - 0.5f);
                               // The lane mark sits on the tile edge, so on a deck centred on x = 0
                               // one runs down the middle: a 3 m dash every 6 m.
                               const float edge = std::min(u, 1.0f - u);
                               // At 256 texels this takes five columns at each side edge, which
                               // join into a ten-texel line where two tiles meet. The mark fills
                               // the middle half of v, so at the 4.4 m tile size a dash is 2.2 m
                               // long with an equal gap.
                               if (edge < 0.018f && v > 0.25f && v < 0.75f)
                                   return Shade(kLaneWhite, 0.92f + 0.08f * grain.Value());
                               return Grey(base, 1.05f);
                           });
}

std::shared_ptr<host::Texture> Concrete()
{
    host::Random grain(21);
    const TilingNoise stains(6, 22);
    return GenerateTexture(128, "Concrete",
                           [&](float u, float v, int, int)
                           {
                               float c = 0.6f + 0.08f * stains.At(u, v) + 0.05f * (grain.Value() - 0.5f);
                               // Expansion joints between two slabs per tile in each direction.
                               const float ju = std::min(Fract(u * 2.0f), 1.0f - Fract(u * 2.0f));
                               // Measures the distance to the nearest slab edge, in slab widths.
                               // Edges fall at 0 and 0.5 of the tile, which makes slabs of 2 m on
                               // the 4 m tile.
                               const float jv = std::min(Fract(v * 2.0f), 1.0f - Fract(v * 2.0f));
                               // The limit covers one texel on either side of an edge at this
                               // size; a noticeably smaller texture would lose the joints. A
                               // crossing is darkened once, not twice.
                               if (ju < 0.015f || jv < 0.015f)
                                   c *= 0.62f;
                               return Grey(c, 0.97f);
                           });
}

std::shared_ptr<host::Texture> Planks()
{
    host::Random grain(31);
    const TilingNoise rings(16, 32);
    return GenerateTexture(256, "Planks",
                           [&](float u, float v, int, int)
                           {
                               // Eight planks per tile along v, each its own shade, grain along u.
                               constexpr int kPlanks = 8;
                               const float pv = v * kPlanks;
                               // v is taken at texel centres and stays below 1, so the index runs
                               // from 0 to 7.
                               const int plank = static_cast<int>(pv);
                               const float across = Fract(pv);
                               // The sine serves as a cheap fixed scatter, giving each plank a
                               // brightness between 0.7 and 1.0: plank 0 gets 0.85, plank 1 about
                               // 0.96.
                               const float shade = 0.85f + 0.15f * std::sin(static_cast<float>(plank) * 2.3f);
                               // Stretches the 16-cell noise to 4 cells along u and 64 along v,
                               // which turns round blotches into long thin streaks along the
                               // plank.
                               const float streak =
                                   0.8f + 0.2f * rings.At(u * 0.25f, v * 4.0f) + 0.06f * (grain.Value() - 0.5f);
                               Color wood{0.55f * shade * streak, 0.36f * shade * streak, 0.2f * shade * streak, 1.0f};
                               if (across < 0.06f || across > 0.94f)
                                   wood = Shade(wood, 0.45f); // the gap between planks
                               // Places nails at u = 0.25 and 0.75, in the middle of each plank's
                               // width. A plank is 32 texels wide, so a nail head comes out 4
                               // texels long and 6 across.
                               const float nail = std::fabs(Fract(u * 2.0f) - 0.5f);
                               if (nail < 0.012f && std::fabs(across - 0.5f) < 0.09f)
                                   wood = Grey(0.25f);
                               return wood;
                           });
}

std::shared_ptr<host::Texture> Kerb()
{
    return GenerateTexture(64, "Kerb",
                           [&](float, float v, int, int)
                           {
                               // Two red and white pairs per tile make four bands, each 0.5 m long
                               // on the 2 m tile. Ending on white and starting on red keeps the
                               // alternation going across repeats.
                               return Fract(v * 2.0f) < 0.5f ? Color{0.78f, 0.1f, 0.08f, 1.0f}
                                                             : Color{0.92f, 0.92f, 0.9f, 1.0f};
                           });
}

std::shared_ptr<host::Texture> MetalPlate()
{
    host::Random grain(41);
    return GenerateTexture(128, "Metal Plate",
                           [&](float u, float v, int, int)
                           {
                               // A hazard band down the tile's middle: a ramp centred on x = 0 one tile
                               // wide has u from -0.5 to 0.5, so it wears yellow and black sides.
                               if (std::fabs(u - 0.5f) < 0.07f)
                                   return Fract((u + v) * 6.0f) < 0.5f ? Color{0.95f, 0.72f, 0.05f, 1.0f}
                                                                      : Grey(0.08f);
                               // Diamond tread: raised bars alternating in direction, lit from one side.
                               const float cu = Fract(u * 16.0f), cv = Fract(v * 16.0f);
                               // Splits the tile into 16 by 16 cells of 8 texels, coloured like a
                               // chessboard. Odd cells carry a bar along one diagonal and even
                               // cells along the other; d is the distance from that bar's centre
                               // line.
                               const bool odd = (static_cast<int>(u * 16.0f) + static_cast<int>(v * 16.0f)) % 2 != 0;
                               const float d = odd ? std::fabs(cu - cv) : std::fabs(cu + cv - 1.0f);
                               float c = 0.5f + 0.04f * (grain.Value() - 0.5f);
                               // Brightens the bar like a ridge: 0.16 is added at its centre, 0.08
                               // at d = 0.08 and nothing at its edge.
                               if (d < 0.16f)
                                   c += 0.16f * (1.0f - d / 0.16f);
                               return Grey(c, 1.04f);
                           });
}

std::shared_ptr<host::Texture> Checker()
{
    return GenerateTexture(64, "Checker",
                           [&](float u, float v, int, int)
                           {
                               // Four squares each way, 0.5 m on the 2 m tile. The count must stay
                               // even, or equal colours would meet where tiles repeat.
                               const int cu = static_cast<int>(u * 4.0f), cv = static_cast<int>(v * 4.0f);
                               return (cu + cv) % 2 == 0 ? Grey(0.92f) : Grey(0.06f);
                           });
}

// A natural ground: two colours blended by large and small noise, with speckle.
std::shared_ptr<host::Texture> Natural(const char* name, Color low, Color high, std::uint64_t seed)
{
    // Takes three seeds in a row: seed, seed + 1 and seed + 2. The callers' seeds lie ten apart,
    // so no two grounds share a noise pattern.
    host::Random grain(seed);
    const TilingNoise large(4, seed + 1);
    const TilingNoise small(16, seed + 2);
    return GenerateTexture(128, name,
                           [&](float u, float v, int, int)
                           {
                               // The weights add up to 1, so the blend of the two noises spans the
                               // full range from low to high, with the broad patches counting for
                               // more.
                               const float t = host::Mathf::Clamp01(0.6f * large.At(u, v) + 0.4f * small.At(u, v));
                               const float speck = 0.9f + 0.2f * grain.Value();
                               return Shade(Color::Lerp(low, high, t), speck);
                           });
}

std::shared_ptr<host::Texture> Build(SurfaceFinish finish)
{
    switch (finish)
    {
    case SurfaceFinish::Asphalt:
        return Asphalt();
    case SurfaceFinish::Concrete:
        return Concrete();
    case SurfaceFinish::Planks:
        return Planks();
    case SurfaceFinish::Kerb:
        return Kerb();
    case SurfaceFinish::MetalPlate:
        return MetalPlate();
    case SurfaceFinish::Checker:
        return Checker();
    case SurfaceFinish::Dirt:
        return Natural("Dirt", {0.32f, 0.22f, 0.13f, 1.0f}, {0.5f, 0.37f, 0.23f, 1.0f}, 51);
    case SurfaceFinish::Grass:
        return Natural("Grass", {0.16f, 0.36f, 0.12f, 1.0f}, {0.33f, 0.55f, 0.2f, 1.0f}, 61);
    case SurfaceFinish::Sand:
        return Natural("Sand", {0.74f, 0.64f, 0.43f, 1.0f}, {0.88f, 0.8f, 0.58f, 1.0f}, 71);
    case SurfaceFinish::Ice:
        return Natural("Ice", {0.62f, 0.8f, 0.92f, 1.0f}, {0.88f, 0.95f, 1.0f, 1.0f}, 81);
    case SurfaceFinish::Rock:
        return Natural("Rock", {0.22f, 0.21f, 0.2f, 1.0f}, {0.45f, 0.43f, 0.4f, 1.0f}, 91);
    }
    // Reached just for a value outside the enumerators. Leaving out a default label lets compilers
    // warn when a new finish has no case.
    return Asphalt();
}

} // namespace

// Matches whole names, case included, so "Ice" reads as asphalt. Planks, kerb, metal plate and
// checker have no name here and must be asked for by their enumerator.
SurfaceFinish FinishOfSurface(std::string_view surface)
{
    if (surface == "concrete")
        return SurfaceFinish::Concrete;
    if (surface == "dirt")
        return SurfaceFinish::Dirt;
    if (surface == "grass")
        return SurfaceFinish::Grass;
    if (surface == "sand")
        return SurfaceFinish::Sand;
    if (surface == "ice")
        return SurfaceFinish::Ice;
    return SurfaceFinish::Asphalt;
}

std::shared_ptr<host::Texture> SurfaceTexture(SurfaceFinish finish)
{
    // Indexed by the enumerator's value, so kSurfaceFinishCount must grow with the enum, or the
    // last finish would index past the end. The array holds its own reference, which keeps a built
    // texture alive after its users drop theirs.
    static std::array<std::shared_ptr<host::Texture>, kSurfaceFinishCount> textures;
    std::shared_ptr<host::Texture>& texture = textures[static_cast<std::size_t>(finish)];
    // texture refers to the array slot, so the assignment fills the cache. If creation fails the
    // slot stays null, the caller gets null, and the next call tries again.
    if (!texture)
        texture = Build(finish);
    return texture;
}

// Sets the real size of the patterns drawn above, since their marks are fractions of a tile:
// changing a value here also changes the lane width, slab size or band length.
float TileMetres(SurfaceFinish finish)
{
    switch (finish)
    {
    case SurfaceFinish::Asphalt:
        return 4.4f; // two 4.4 m lanes on the 8.8 m decks, a dash every 4.4 m
    case SurfaceFinish::Planks:
        return 4.0f;
    case SurfaceFinish::Kerb:
        return 2.0f;
    case SurfaceFinish::MetalPlate:
        return 8.8f; // one tile spans a standard ramp, hazard bands on both sides
    case SurfaceFinish::Checker:
        return 2.0f;
    // Concrete and the natural grounds share this size, about 3 cm per texel at 128 texels.
    default:
        return 4.0f;
    }
}

} // namespace content
