// MenuArt: procedural menu pictures.
#include "menu/MenuArt.h"

#include "host/core/math/Mathf.h"
#include "host/render/Rgba8.h"
#include "host/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace menu
{

namespace
{
using host::Color;
using host::Rgba8;

// Coverage of a pixel by a shape whose signed distance (texels, negative inside) is d: a one-texel
// soft edge keeps the shapes smooth when scaled.
float Coverage(float d)
{
    // The ramp is one texel wide and centred on the outline: d = -0.5 gives 1, d = 0 gives 0.5 and
    // d = 0.5 gives 0.
    return host::Mathf::Clamp01(0.5f - d);
}

// The box is centred on the origin and its half sizes include the rounding, so radius must not
// exceed either of them. qx and qy measure from an inner box shrunk by radius: beyond it the hypot
// term rounds the corners, within it the larger (less negative) one gives the nearest side. At the
// centre of a 63 by 31 box with radius 18 they are -45 and -13, so the result is -13 - 18 = -31.
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius)
{
    const float qx = std::abs(x) - (halfW - radius);
    const float qy = std::abs(y) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

Color WithAlpha(Color c, float a)
{
    return {c.r, c.g, c.b, c.a * a};
}

void Put(host::Texture& texture, int x, int y, Color c)
{
    texture.SetPixel(x, y, Rgba8::FromColor(c));
}

std::shared_ptr<host::Texture> MakeFace(int w, int h, const char* name)
{
    auto texture = host::Texture::Create(w, h, name);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Sampling at pixel centres keeps the picture symmetric: for w = 128, px runs from
            // -63.5 to 63.5.
            const float px = static_cast<float>(x) + 0.5f - w * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - h * 0.5f;
            // The plate stops one texel short of the border, which leaves room for the soft edge
            // that Coverage draws.
            const float d = RoundedBoxDistance(px, py, w * 0.5f - 1.0f, h * 0.5f - 1.0f, 18.0f);
            // Slightly brighter towards the top and along the rim: reads as a raised face.
            const float rim = host::Mathf::Clamp01(1.0f + d / 4.0f);
            // The rim term is 0 from four texels inside the outline and reaches 1 on it. Rows
            // count upwards, so the last row gets nearly the whole 0.14.
            const float shade = 0.86f + 0.14f * (static_cast<float>(y) / h) + 0.1f * rim;
            Put(*texture, x, y, WithAlpha({shade, shade, shade, 1.0f}, Coverage(d)));
        }
    return texture;
}

std::shared_ptr<host::Texture> MakeCoin()
{
    constexpr int n = 64;
    auto texture = host::Texture::Create(n, n, "MenuCoin");
    const Color gold{1.0f, 0.8f, 0.2f, 1.0f};
    const Color dark{0.75f, 0.5f, 0.05f, 1.0f};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f - n * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - n * 0.5f;
            const float r = std::hypot(px, py);
            // The coin's radius is 31 texels. The dark rim starts at 0.42 * 64 = 26.88 and the
            // embossed ring covers about 17.7 to 20.7.
            const float d = r - (n * 0.5f - 1.0f);
            Color c = r > n * 0.42f ? dark : gold;
            if (std::abs(r - n * 0.3f) < 1.5f)
                c = dark; // the embossed ring
            // Light falls from the upper left: about 12% brighter or darker from the middle to the
            // top or bottom, and 5% from the middle to the sides.
            const float light = 1.0f + 0.25f * (py / n) - 0.1f * (px / n);
            c = {c.r * light, c.g * light, c.b * light, 1.0f};
            Put(*texture, x, y, WithAlpha(c, Coverage(d)));
        }
    return texture;
}

std::shared_ptr<host::Texture> MakePadlock()
{
    constexpr int n = 64;
    auto texture = host::Texture::Create(n, n, "MenuPadlock");
    const Color body{0.95f, 0.78f, 0.25f, 1.0f};
    const Color steel{0.8f, 0.82f, 0.86f, 1.0f};
    const Color hole{0.25f, 0.18f, 0.05f, 1.0f};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f - n * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - n * 0.5f; // y up (row 0 is the bottom)
            Color c = host::Color::Clear();
            // Shackle: a ring above the body.
            const float ring = std::abs(std::hypot(px, py - 6.0f) - 13.0f) - 3.5f;
            // The ring is cut off at y = 4 while the body reaches up to y = 5 and is wider than
            // the ring, so the cut ends stay hidden behind it. Lowering the body or raising this
            // limit would open a gap.
            if (py > 4.0f)
                c = WithAlpha(steel, Coverage(ring));
            const float box = RoundedBoxDistance(px, py + 10.0f, 21.0f, 15.0f, 4.0f);
            // Coverage is 0 from a distance of 0.5 on, so pixels further out keep the shackle or
            // the clear background.
            if (box < 0.5f)
            {
                // The smaller of two distances joins the shapes: a round hole of radius 4 at y =
                // -7 and a slot running from y = -20 to y = -8.
                const float keyhole = std::min(std::hypot(px, py + 7.0f) - 4.0f,
                                               RoundedBoxDistance(px, py + 14.0f, 1.8f, 6.0f, 0.5f));
                const Color face = keyhole < 0.0f ? hole : body;
                const float a = Coverage(box);
                // The body is laid over the shackle, whose colour counts only by its own alpha.
                // Taking the larger alpha keeps the shackle solid where the body's soft edge
                // crosses it.
                c = {face.r * a + c.r * (1 - a) * c.a, face.g * a + c.g * (1 - a) * c.a,
                     face.b * a + c.b * (1 - a) * c.a, std::max(a, c.a)};
            }
            Put(*texture, x, y, c);
        }
    return texture;
}
// Signed distance to a five-pointed star of outer radius r centred at the origin (texels).
float StarDistance(float x, float y, float r)
{
    const float angle = std::atan2(x, y); // 0 at the top point
    const float sector = 2.0f * host::Mathf::PI / 5.0f;
    // Folds every direction into the sector around its nearest point, from -36 to 36 degrees: 80
    // degrees becomes (80 + 36) mod 72 - 36 = 8. The absolute value is needed because fmod keeps
    // the sign of its argument.
    const float a = std::fmod(std::abs(angle) + sector * 0.5f, sector) - sector * 0.5f;
    const float length = std::hypot(x, y);
    // Between the points the edge comes in to 0.45 of the radius.
    const float edge = host::Mathf::Lerp(r, r * 0.45f, std::abs(a) / (sector * 0.5f));
    // This is measured along the ray from the centre, not square to the star's side, so away from
    // the tips it overstates the true distance. MakeMedal uses just the sign; a soft edge through
    // Coverage would come out uneven.
    return length - edge;
}

std::shared_ptr<host::Texture> MakeMedal()
{
    constexpr int n = 64;
    auto texture = host::Texture::Create(n, n, "MenuMedal");
    const Color gold{1.0f, 0.8f, 0.2f, 1.0f};
    const Color rim{0.78f, 0.52f, 0.06f, 1.0f};
    const Color red{0.86f, 0.2f, 0.2f, 1.0f};
    const Color blue{0.2f, 0.4f, 0.9f, 1.0f};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f - n * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - n * 0.5f; // y up
            Color c = host::Color::Clear();
            // Two ribbon tails from the top, behind the disc.
            const float tail = std::min(RoundedBoxDistance(px + 8.0f - (py - 10.0f) * 0.35f, py - 18.0f, 6.0f, 14.0f, 1.0f),
                                        RoundedBoxDistance(px - 8.0f + (py - 10.0f) * 0.35f, py - 18.0f, 6.0f, 14.0f, 1.0f));
            // The tails lean together towards the top and overlap there; splitting the colour at
            // px = 0 gives each half its own side. Their lower ends, at y = 4, lie behind the
            // disc, which reaches up to y = 14.
            if (tail < 0.5f)
                c = WithAlpha(px < 0.0f ? red : blue, Coverage(tail));
            const float disc = std::hypot(px, py + 6.0f) - 20.0f;
            if (disc < 0.5f)
            {
                Color face = disc > -4.0f ? rim : gold;
                // The star shares the disc's centre at y = -6. Its points reach 12 texels, well
                // inside the rim that begins at 16.
                if (StarDistance(px, py + 6.0f, 12.0f) < 0.0f)
                    face = rim;
                const float light = 1.0f + 0.3f * ((py + 6.0f) / n);
                face = {face.r * light, face.g * light, face.b * light, 1.0f};
                const float a = Coverage(disc);
                c = {face.r * a + c.r * (1 - a), face.g * a + c.g * (1 - a), face.b * a + c.b * (1 - a),
                     std::max(a, c.a)};
            }
            Put(*texture, x, y, c);
        }
    return texture;
}
} // namespace

std::shared_ptr<host::Texture> ButtonFace()
{
    // Drawn on the first call and kept by the static for the rest of the process. Callers get the
    // same texture, so changing its pixels or settings would show on every button using it; tint
    // through the image colour instead.
    static const std::shared_ptr<host::Texture> face = MakeFace(128, 64, "MenuButtonFace");
    return face;
}

std::shared_ptr<host::Texture> CardFace()
{
    static const std::shared_ptr<host::Texture> face = MakeFace(128, 128, "MenuCardFace");
    return face;
}

std::shared_ptr<host::Texture> CoinIcon()
{
    static const std::shared_ptr<host::Texture> coin = MakeCoin();
    return coin;
}

std::shared_ptr<host::Texture> PadlockIcon()
{
    static const std::shared_ptr<host::Texture> padlock = MakePadlock();
    return padlock;
}

std::shared_ptr<host::Texture> MedalIcon()
{
    static const std::shared_ptr<host::Texture> medal = MakeMedal();
    return medal;
}

// Unlike the icons, this makes a new texture on each call, so a caller should keep the result
// rather than ask again every frame.
std::shared_ptr<host::Texture> Gradient(host::Color top, host::Color bottom)
{
    constexpr int h = 64;
    auto texture = host::Texture::Create(1, h, "MenuGradient");
    // Dividing by h - 1 makes row 0 exactly the bottom colour and row 63 exactly the top one.
    for (int y = 0; y < h; ++y)
        Put(*texture, 0, y, host::Color::Lerp(bottom, top, static_cast<float>(y) / (h - 1)));
    // With a repeating wrap, filtering at the ends would blend the top colour into the bottom one.
    texture->wrap = host::TextureWrap::Clamp;
    return texture;
}

namespace
{
std::shared_ptr<host::Texture> MakePaint(host::Color colour)
{
    constexpr int n = 64;
    auto texture = host::Texture::Create(n, n, "Paint");
    const host::Color stripe = host::Color::Lerp(colour, host::Color::White(), 0.55f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / n - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / n - 0.5f;
            // Mirroring around the middle lets one test draw both sides. At 64 texels the centre
            // stripe is 8 wide and the thin ones 2 each.
            const float au = std::abs(u);
            // A wide centre stripe flanked by two thin ones.
            const bool onStripe = au < 0.06f || (au >= 0.1f && au < 0.13f);
            const host::Color c = onStripe ? stripe : colour;
            // A soft shade at the panel edges keeps flat boxes from looking like plastic.
            const float edge = std::max(au, std::abs(v));
            // Full colour up to 0.4 from the centre, then a fall towards 0.75 at the border;
            // taking the larger of the two offsets makes the shade follow a square frame.
            const float shade = 1.0f - 0.25f * host::Mathf::Clamp01((edge - 0.4f) / 0.1f);
            Put(*texture, x, y, {c.r * shade, c.g * shade, c.b * shade, 1.0f});
        }
    texture->filter = host::TextureFilter::Bilinear;
    return texture;
}
} // namespace

std::shared_ptr<host::Texture> PaintTexture(host::Color colour)
{
    // One texture per colour: every menu load hands out the same paint, so a paint chosen earlier
    // in the run is recognisably the one on the material.
    static std::map<std::uint32_t, std::shared_ptr<host::Texture>> paints;
    const host::Rgba8 key = host::Rgba8::FromColor(colour);
    // The lookup inserts an empty pointer for a new colour, and the reference lets the code below
    // fill that entry in place. Channels are widened before shifting because a red of 128 or more
    // would overflow a signed int at 24 bits. Colours that round to the same 8-bit channels share
    // one texture, and entries are never dropped.
    std::shared_ptr<host::Texture>& paint =
        paints[(std::uint32_t{key.r} << 24) | (std::uint32_t{key.g} << 16) | (std::uint32_t{key.b} << 8) |
               key.a];
    if (paint == nullptr)
        paint = MakePaint(colour);
    return paint;
}

} // namespace menu
