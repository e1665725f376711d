#pragma once
// GlTextureCache: the GPU copies of textures, uploaded on first use and again when a texture's
// ChangeCount() moves, with its wrap and filter modes (mipmaps for bilinear and trilinear filtering).
// Like the mesh cache it knows textures by address plus their texel array, and frees copies unused for
// a few frames. Also keeps a 1x1 white texture for surfaces without one. Owns the GL objects; needs its
// context current. Main thread only.

#include <cstdint>
#include <unordered_map>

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

    // The GL name of the texture's copy (the white texture for nullptr).
    unsigned Prepare(const Texture* texture, std::int64_t frame);
    unsigned White() const { return m_white; }
    void Collect(std::int64_t frame);
    std::size_t Count() const { return m_textures.size(); }

private:
    struct Entry
    {
        unsigned name = 0;
        std::uint64_t changeCount = 0;
        const void* pixels = nullptr;
        int width = 0;
        int height = 0;
        int wrap = -1;
        int filter = -1;
        std::int64_t lastUsedFrame = 0;
    };
    void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> m_textures;
    unsigned m_white = 0;
};

} // namespace host::gl
