// SplashArt: pictures drawn texel by texel.
#include "scenes/SplashArt.h"

#include "host/core/math/Color.h"
#include "host/render/Rgba8.h"
#include "host/render/Texture.h"

#include <cmath>

namespace scenes
{

namespace
{
// Paints two pictures of one fixed size by running a shading function over each texel. Paint owns
// the loop and creates the texture, while the two public functions supply a lambda from texel
// coordinates to colour. Each result sits in a function-local static, so the painting is done on
// the first call and later calls return the same texture.
constexpr int kWidth = 512;
constexpr int kHeight = 288;

// Does not clamp t, so callers keep it within 0..1; alpha comes out as 1 whatever the inputs hold.
host::Color Mix(host::Color a, host::Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

template <class Shade> std::shared_ptr<host::Texture> Paint(const char* name, Shade shade)
{
    std::shared_ptr<host::Texture> texture = host::Texture::Create(kWidth, kHeight, name);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            texture->SetPixel(x, y,
                              host::Rgba8::FromColor(shade(static_cast<float>(x), static_cast<float>(y))));
    // Without clamping, filtering at the border would blend in the opposite edge, here the other
    // end of the gradient.
    texture->wrap = host::TextureWrap::Clamp;
    return texture;
}
} // namespace

std::shared_ptr<host::Texture> PublisherPicture()
{
    static const std::shared_ptr<host::Texture> picture =
        Paint("PublisherPicture",
              [](float x, float y)
              {
                  const host::Color field =
                      Mix({0.02f, 0.18f, 0.22f, 1.0f}, {0.05f, 0.35f, 0.40f, 1.0f}, y / kHeight);
                  const float r = std::hypot(x - kWidth * 0.5f, y - kHeight * 0.5f);
                  // Distance from a circle of radius 80 texels. At r = 85 it is 5, which mixes
                  // cream and field half and half; from 10 on the plain field takes over, so the
                  // ring has soft edges.
                  const float ring = std::fabs(r - 80.0f);
                  if (ring < 10.0f)
                      return Mix({0.95f, 0.92f, 0.80f, 1.0f}, field, ring / 10.0f);
                  if (r < 40.0f)
                      return host::Color{0.95f, 0.55f, 0.15f, 1.0f};
                  return field;
              });
    return picture;
}

std::shared_ptr<host::Texture> GamePicture()
{
    static const std::shared_ptr<host::Texture> picture =
        Paint("GamePicture",
              [](float x, float y)
              {
                  // Row 0 is the bottom row: the ramp rises from the left over the lower third.
                  const float ramp = 40.0f + x * 0.28f;
                  if (y < ramp)
                  {
                      // The stripe is centred 14 texels below the ramp's edge: at x = 100 the ramp
                      // stands at 68 and the stripe covers rows 51 to 57.
                      const bool stripe = std::fabs(y - (ramp - 14.0f)) < 4.0f;
                      return stripe ? host::Color{0.85f, 0.10f, 0.08f, 1.0f}
                                    : host::Color{0.10f, 0.10f, 0.12f, 1.0f};
                  }
                  return Mix({0.98f, 0.55f, 0.20f, 1.0f}, {0.20f, 0.12f, 0.40f, 1.0f}, y / kHeight);
              });
    return picture;
}

} // namespace scenes
