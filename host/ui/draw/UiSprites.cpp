#include "host/ui/draw/UiSprites.h"

#include "host/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace host
{
namespace
{

// Signed distance from a point to a rounded square of half-size h and corner radius r (texels).
float RoundedBoxDistance(float x, float y, float h, float r)
{
    const float qx = std::abs(x) - (h - r);
    const float qy = std::abs(y) - (h - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

std::shared_ptr<Texture> Make(int size, float cornerRadius)
{
    auto texture =
        Texture::Create(size, size, cornerRadius >= size * 0.5f ? "UI Circle" : "UI Rounded Button");
    const float h = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f - h;
            const float py = static_cast<float>(y) + 0.5f - h;
            const float d = RoundedBoxDistance(px, py, h - 1.0f, cornerRadius);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // A lighter rim two texels wide, so a face reads as a button on any background.
            const float rim = std::clamp(d + 3.0f, 0.0f, 1.0f);
            const auto shade = static_cast<std::uint8_t>(200.0f + 55.0f * rim);
            texture->SetPixel(x, y, Rgba8{shade, shade, shade, static_cast<std::uint8_t>(coverage * 255.0f)});
        }
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

} // namespace

std::shared_ptr<Texture> UiSprites::RoundedButton()
{
    static const std::shared_ptr<Texture> texture = Make(64, 14.0f);
    return texture;
}

std::shared_ptr<Texture> UiSprites::Circle()
{
    static const std::shared_ptr<Texture> texture = Make(64, 31.0f);
    return texture;
}

} // namespace host
