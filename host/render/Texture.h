#pragma once
// Texture: a 2D image of RGBA8 texels kept on the CPU, shared by the materials and images that show
// it (std::shared_ptr<Texture>). Row 0 is the bottom row, as GL samples it; PNG files are flipped on
// decode. A GPU backend uploads when ChangeCount() moves, and may then drop the CPU copy of the texels
// (ReleasePixels): the texture still shows the same image from the GPU's copy, Pixels() reads empty
// and GetPixel transparent black until SetPixels or Fill give it texels again. Main thread only.

#include "host/render/Rgba8.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace host
{

enum class TextureWrap
{
    Repeat,
    Clamp,
};

enum class TextureFilter
{
    Point,
    Bilinear,
    Trilinear,
};

class Texture : public std::enable_shared_from_this<Texture>
{
public:
    // Bigger textures are refused: no asset of the game needs one, and a corrupt header must not make
    // us allocate gigabytes.
    static constexpr int kMaxSize = 8192;
    // Largest encoded image FromPng reads (bytes).
    static constexpr std::size_t kMaxEncodedBytes = 32u * 1024u * 1024u;

    // A width x height texture filled with opaque black; nullptr (logged) for a size outside
    // 1..kMaxSize.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    // Decodes a PNG (or any format the image decoder knows) into RGBA8; nullptr (logged) when the
    // bytes are not an image, are too big, or the image exceeds kMaxSize.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, std::string name = {});

    Texture(int width, int height, std::string name);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<Rgba8>& Pixels() const { return m_pixels; } // row by row, bottom row first

    // Out-of-range coordinates read as transparent black and writes to them are ignored.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 texel);
    // Refused (false, logged) unless there are exactly width x height texels.
    [[nodiscard]] bool SetPixels(std::vector<Rgba8> pixels);
    void Fill(Rgba8 texel);

    // Frees the CPU copy of the texels once a GPU copy holds the same image. What the texture shows
    // does not change (nor does ChangeCount), so a backend that only sees it as const may call it.
    void ReleasePixels() const;
    // Gives a released texture its texels back, read from the GPU copy before that copy goes (a
    // renderer closing while the texture lives on, for a later renderer to upload). The same image,
    // so again no change. Ignored unless released and exactly width x height texels are given.
    void RestorePixels(std::vector<Rgba8> pixels) const;
    bool PixelsReleased() const { return m_released; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;

    std::uint64_t ChangeCount() const { return m_changeCount; }

private:
    std::string m_name;
    int m_width;
    int m_height;
    mutable std::vector<Rgba8> m_pixels; // empty once released
    mutable bool m_released = false;
    std::uint64_t m_changeCount = 0;
};

} // namespace host
