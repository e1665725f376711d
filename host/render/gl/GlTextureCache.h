#pragma once
// GlTextureCache: the GPU copies of textures, uploaded on first use and again when a texture's
// ChangeCount() moves, with its wrap and filter modes. Mipmaps (for bilinear and trilinear filtering)
// are made on the CPU, level by level, and uploaded with the image: a software rasteriser would
// otherwise compile a drawing program for the first mipmap it makes, which alone costs the first
// frame tens of milliseconds.
//
// Once uploaded, a texture owned by a shared_ptr gives up its CPU texels (Texture::ReleasePixels)
// and its GPU copy is then kept for as long as the texture lives, drawn or not, because it cannot be
// uploaded again; when the cache itself goes (its renderer closes) while such a texture lives on, the
// texels are read back into it first, so the next renderer can upload it. Any other copy is freed
// after a few frames unused. Textures are known by address;
// a released texture's entry also keeps a weak reference, so a new texture at a dead one's address is
// never drawn with the old image. Also keeps a 1x1 white texture for surfaces without one. Owns the
// GL objects; needs its context current. Main thread only.

#include "host/render/Rgba8.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace host
{
class Texture;
}

namespace host::gl
{

class GlTextureCache
{
public:
    static constexpr std::int64_t kKeepUnusedFrames = 3;

    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the texture's copy (the white texture for nullptr or a texture without texels).
    unsigned Prepare(const Texture* texture, std::int64_t frame);
    unsigned White() const { return m_white; }
    void Collect(std::int64_t frame);
    std::size_t Count() const { return m_textures.size(); }
    std::int64_t Uploads() const { return m_uploads; }

private:
    struct Entry
    {
        unsigned name = 0;
        std::uint64_t changeCount = 0;
        const void* pixels = nullptr; // the texel array uploaded from (null once released)
        int width = 0;
        int height = 0;
        int wrap = -1;
        int filter = -1;
        bool mipmapped = false;
        std::weak_ptr<const Texture> owner; // set when the CPU texels were released
        std::int64_t lastUsedFrame = 0;
    };
    void Upload(const Texture& texture, Entry& entry);
    void ApplySampling(const Texture& texture, Entry& entry);
    void UploadMipmaps(const Texture& texture);
    static void ReadBack(const Texture& texture, const Entry& entry, unsigned framebuffer);

    std::unordered_map<const Texture*, Entry> m_textures;
    unsigned m_white = 0;
    std::int64_t m_uploads = 0;
    std::vector<Rgba8> m_level; // scratch for the mipmap chain, reused
    std::vector<Rgba8> m_next;
};

} // namespace host::gl
