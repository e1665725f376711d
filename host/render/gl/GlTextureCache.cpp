#include "host/render/gl/GlTextureCache.h"

#include "host/render/Texture.h"

#include <epoxy/gl.h>

namespace host::gl
{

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
    for (auto& [texture, entry] : m_textures)
        glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &m_white);
}

unsigned GlTextureCache::Prepare(const Texture* texture, std::int64_t frame)
{
    if (texture == nullptr || texture->Pixels().empty())
        return m_white;
    Entry& entry = m_textures[texture];
    const bool stale = entry.name == 0 || entry.changeCount != texture->ChangeCount() ||
                       entry.pixels != texture->Pixels().data() || entry.width != texture->Width() ||
                       entry.height != texture->Height() || entry.wrap != static_cast<int>(texture->wrap) ||
                       entry.filter != static_cast<int>(texture->filter);
    if (stale)
        Upload(*texture, entry);
    entry.lastUsedFrame = frame;
    return entry.name;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry)
{
    if (entry.name == 0)
        glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of a Texture is its bottom row, which is what GL expects first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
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
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case TextureFilter::Trilinear:
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    }
    entry.changeCount = texture.ChangeCount();
    entry.pixels = texture.Pixels().data();
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.wrap = static_cast<int>(texture.wrap);
    entry.filter = static_cast<int>(texture.filter);
}

void GlTextureCache::Collect(std::int64_t frame)
{
    for (auto it = m_textures.begin(); it != m_textures.end();)
    {
        if (frame - it->second.lastUsedFrame > kKeepUnusedFrames)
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
