/*
 * Stores a texture's texels on the CPU, row by row, and lets that memory be released and given
 * back. Writes that change the picture move m_changeCount; ReleasePixels and RestorePixels leave
 * it alone, since they only drop or return the stored copy.
 */
#include "host/render/Texture.h"

#include "host/core/Log.h"

namespace host
{

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name)
{
    // Checked before the constructor multiplies the sizes: a negative width cast to std::size_t
    // would ask for an enormous vector.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    {
        LogError("Texture '" + name + "': size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is outside 1.." + std::to_string(kMaxSize));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(name));
}

Texture::Texture(int width, int height, std::string name)
    : m_name(std::move(name)), m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba8{0, 0, 0, 255})
{
}

Rgba8 Texture::GetPixel(int x, int y) const
{
    // Outside the texture or after a release the result is transparent black, unlike the opaque
    // black of a new texture.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_released)
        return Rgba8{0, 0, 0, 0};
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Rgba8 texel)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (m_released)
    {
        LogError("Texture '" + m_name + "': a texel written after its texels were released is lost; " +
                 "give it all of them with SetPixels");
        return;
    }
    // In a texture 4 wide, texel (1, 2) sits at index 2 * 4 + 1 = 9.
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] =
        texel;
    ++m_changeCount;
}

bool Texture::SetPixels(std::vector<Rgba8> pixels)
{
    if (pixels.size() != m_pixels.size())
    {
        LogError("Texture '" + m_name + "': " + std::to_string(pixels.size()) + " texels given for " +
                 std::to_string(m_width) + "x" + std::to_string(m_height));
        return false;
    }
    m_pixels = std::move(pixels);
    m_released = false;
    ++m_changeCount;
    return true;
}

void Texture::Fill(Rgba8 texel)
{
    // The length comes from the width and height, not from m_pixels, so filling also works after a
    // release.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), texel);
    m_released = false;
    ++m_changeCount;
}

void Texture::ReleasePixels() const
{
    std::vector<Rgba8>().swap(m_pixels); // swap, not clear: the memory goes back
    m_released = true;
}

void Texture::RestorePixels(std::vector<Rgba8> pixels) const
{
    // A late restore is ignored once Fill has supplied new texels, so old ones cannot overwrite
    // them.
    if (!m_released ||
        pixels.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
        return;
    m_pixels = std::move(pixels);
    m_released = false;
}

} // namespace host
