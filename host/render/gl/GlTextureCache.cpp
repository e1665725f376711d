#include "host/render/gl/GlTextureCache.h"

#include "host/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace host::gl
{
namespace
{

// One mipmap level from the one above it: each texel the mean of the (up to) 2x2 texels it covers,
// as the GL's own box filter makes it; an odd last row or column folds into its neighbour.
void HalveLevel(const std::vector<Rgba8>& source, int width, int height, std::vector<Rgba8>& target)
{
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    target.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
    {
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x)
        {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const Rgba8 t[4] = {source[static_cast<std::size_t>(y0 * width + x0)],
                                source[static_cast<std::size_t>(y0 * width + x1)],
                                source[static_cast<std::size_t>(y1 * width + x0)],
                                source[static_cast<std::size_t>(y1 * width + x1)]};
            auto mean = [&](auto channel)
            {
                return static_cast<std::uint8_t>(
                    (channel(t[0]) + channel(t[1]) + channel(t[2]) + channel(t[3]) + 2) / 4);
            };
            target[static_cast<std::size_t>(y * w + x)] = {
                mean([](Rgba8 c) { return c.r; }), mean([](Rgba8 c) { return c.g; }),
                mean([](Rgba8 c) { return c.b; }), mean([](Rgba8 c) { return c.a; })};
        }
    }
}

bool NeedsMipmaps(const Texture& texture)
{
    return texture.filter != TextureFilter::Point;
}

} // namespace

GlTextureCache::GlTextureCache()
{
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache()
{
    unsigned framebuffer = 0;
    for (auto& [texture, entry] : m_textures)
    {
        if (entry.pixels == nullptr)
            if (const std::shared_ptr<const Texture> alive = entry.owner.lock())
            {
                if (framebuffer == 0)
                    glGenFramebuffers(1, &framebuffer);
                ReadBack(*alive, entry, framebuffer);
            }
        glDeleteTextures(1, &entry.name);
    }
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &m_white);
}

void GlTextureCache::ReadBack(const Texture& texture, const Entry& entry, unsigned framebuffer)
{
    // Through a framebuffer, which both desktop GL and GL ES read from (ES has no texture read).
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.name, 0);
    std::vector<Rgba8> texels(static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        // Rows come bottom first, as a Texture keeps them.
        glReadPixels(0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        texture.RestorePixels(std::move(texels));
    }
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
}

unsigned GlTextureCache::Prepare(const Texture* texture, std::int64_t frame)
{
    if (texture == nullptr)
        return m_white;
    auto it = m_textures.find(texture);
    // A released texture that died left its copy behind; a new texture now has its address.
    if (it != m_textures.end() && it->second.pixels == nullptr && it->second.owner.expired())
    {
        glDeleteTextures(1, &it->second.name);
        m_textures.erase(it);
        it = m_textures.end();
    }
    if (it == m_textures.end())
    {
        if (texture->Pixels().empty())
            return m_white;
        it = m_textures.emplace(texture, Entry{}).first;
    }
    Entry& entry = it->second;
    const bool released = entry.pixels == nullptr && entry.name != 0;
    const bool stale = entry.name == 0 || entry.changeCount != texture->ChangeCount() ||
                       (!released && entry.pixels != texture->Pixels().data()) ||
                       entry.width != texture->Width() || entry.height != texture->Height();
    if (stale && !texture->Pixels().empty())
        Upload(*texture, entry);
    else if (entry.wrap != static_cast<int>(texture->wrap) ||
             entry.filter != static_cast<int>(texture->filter))
        ApplySampling(*texture, entry);
    entry.lastUsedFrame = frame;
    return entry.name;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry)
{
    ++m_uploads;
    if (entry.name == 0)
        glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of a Texture is its bottom row, which is what GL expects first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    entry.mipmapped = NeedsMipmaps(texture);
    if (entry.mipmapped)
        UploadMipmaps(texture);
    else
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    entry.wrap = -1;
    ApplySampling(texture, entry);
    entry.changeCount = texture.ChangeCount();
    entry.pixels = texture.Pixels().data();
    entry.width = texture.Width();
    entry.height = texture.Height();

    // The GPU copy is complete: the CPU one is only worth keeping for a texture whose life we cannot
    // follow (one not held by a shared_ptr), whose copy may be collected and uploaded again.
    std::weak_ptr<const Texture> owner = texture.weak_from_this();
    if (!owner.expired())
    {
        texture.ReleasePixels();
        entry.pixels = nullptr;
        entry.owner = std::move(owner);
    }
}

void GlTextureCache::UploadMipmaps(const Texture& texture)
{
    int width = texture.Width(), height = texture.Height();
    const std::vector<Rgba8>* source = &texture.Pixels();
    int level = 0;
    while (width > 1 || height > 1)
    {
        HalveLevel(*source, width, height, m_next);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        m_level.swap(m_next);
        source = &m_level;
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m_level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

void GlTextureCache::ApplySampling(const Texture& texture, Entry& entry)
{
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // A copy made without mipmaps whose texels are gone gets them from the GPU's own level 0.
    if (NeedsMipmaps(texture) && !entry.mipmapped)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
        glGenerateMipmap(GL_TEXTURE_2D);
        entry.mipmapped = true;
    }
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    switch (texture.filter)
    {
    case TextureFilter::Point:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        break;
    case TextureFilter::Bilinear:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case TextureFilter::Trilinear:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    }
    entry.wrap = static_cast<int>(texture.wrap);
    entry.filter = static_cast<int>(texture.filter);
}

void GlTextureCache::Collect(std::int64_t frame)
{
    for (auto it = m_textures.begin(); it != m_textures.end();)
    {
        const Entry& entry = it->second;
        // A released copy goes with its texture; any other after a few frames unused.
        const bool released = entry.pixels == nullptr;
        if (released ? entry.owner.expired() : frame - entry.lastUsedFrame > kKeepUnusedFrames)
        {
            glDeleteTextures(1, &it->second.name);
            it = m_textures.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace host::gl
