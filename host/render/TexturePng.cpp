// Texture::FromPng: image decoding through stb_image, kept in its own file so the decoder's header
// stays out of everything else.

#include "host/render/Texture.h"

#include "host/core/Log.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace host
{

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, std::string name)
{
    if (bytes.empty() || bytes.size() > kMaxEncodedBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    {
        LogError("Texture '" + name + "': " + std::to_string(bytes.size()) +
                 " bytes is not a readable image size");
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    // The header first: a huge declared size is refused before any texel memory is taken.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0)
    {
        LogError("Texture '" + name + "': not an image (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    {
        LogError("Texture '" + name + "': image of " + std::to_string(width) + "x" + std::to_string(height) +
                 " is outside 1.." + std::to_string(kMaxSize));
        return nullptr;
    }

    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (decoded == nullptr)
    {
        LogError("Texture '" + name + "': image could not be decoded (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, std::move(name));
    std::vector<Rgba8> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    // Image files store the top row first; our row 0 is the bottom one.
    for (int y = 0; y < height; ++y)
    {
        const stbi_uc* source = decoded + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)], source, rowBytes);
    }
    stbi_image_free(decoded);
    static_assert(sizeof(Rgba8) == 4, "texels are copied as 4 bytes");
    if (!texture->SetPixels(std::move(pixels)))
        return nullptr;
    return texture;
}

} // namespace host
