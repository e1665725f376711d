#pragma once
// PaintTextures: the car paints of the garage and the ground and prop textures, made in code at start:
// paint textures (a base colour with metallic flake, racing stripes, a two-tone split or camouflage),
// the small solid swatches the garage shows beside them, an asphalt ground with lane marks, a
// checker for test grounds and a hazard stripe for ramps. Every texture is the same on every run
// (seeded noise). Main thread only.

#include "host/core/math/Color.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{
class Texture;
}

namespace content
{

enum class PaintPattern
{
    Solid,
    Metallic,
    Stripes,
    TwoTone,
    Camo,
};

struct PaintSpec
{
    host::Color base{0.8f, 0.1f, 0.08f, 1.0f};
    host::Color accent{0.95f, 0.95f, 0.95f, 1.0f};
    PaintPattern pattern = PaintPattern::Metallic;
    int size = 128; // texels per side
    std::uint64_t seed = 7;
};

std::shared_ptr<host::Texture> PaintTexture(const PaintSpec& recipe);
// A size x size texture of one colour.
std::shared_ptr<host::Texture> Swatch(host::Color color, int size = 16);
// The garage's paints: the same list of specs every run, one per paint slot.
std::vector<PaintSpec> GaragePaints();

std::shared_ptr<host::Texture> AsphaltTexture(int size = 256, std::uint64_t seed = 11);
std::shared_ptr<host::Texture> CheckerTexture(host::Color a, host::Color b, int squares = 8, int size = 128);
std::shared_ptr<host::Texture> HazardStripeTexture(int size = 64);

} // namespace content
