/*
 * Bakes a TrueType font into one coverage texture with stb_truetype and answers glyph, kerning and
 * width queries from it. Load reads the file and passes the bytes to FromMemory, which stores them
 * and runs Bake; an atlas is handed out only if Bake succeeds. Bake fills the sorted code points,
 * two glyph tables indexed in parallel with them, and the texture. Queries then pick a table by
 * size and scale its quads, while kerning still reads the font bytes, so these live as long as the
 * atlas.
 */
#include "host/ui/draw/FontAtlas.h"

#include "host/core/Log.h"
#include "host/render/Texture.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace host
{
namespace
{

constexpr int kAtlasSize = 1024;
constexpr float kSmallSize = 22.0f;
constexpr float kLargeSize = 64.0f;

// The result must be sorted and free of duplicates, because IndexOf searches it by bisection and a
// position in it is also the index into each glyph table.
std::vector<char32_t> AtlasCodePoints()
{
    std::vector<char32_t> points;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        points.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        points.push_back(c);
    // Symbols of the telemetry and score labels, arrows of the on-screen controls.
    for (char32_t c :
         {U'\u03A3', U'\u2022', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u25B2', U'\u25BC', U'\u25C0',
          U'\u25B6', U'\u2016', U'\u2715', U'\u21BA', U'\u2013', U'\u2014', U'\u2026', U'\uFFFD'})
        points.push_back(c);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

} // namespace

// Defined here so that the header needs no stb_truetype. The destructor is defaulted in this file
// for the same reason: destroying the unique_ptr needs the complete type.
struct FontAtlas::Info
{
    stbtt_fontinfo font{};
};

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // The leading bits give the sequence length: 0xE2 shifted right by 4 is 0xE, so three
        // bytes. A continuation byte in lead position matches nothing and gives 0.
        int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
        {
            // Only one byte is skipped after an error, so decoding picks up again at the next
            // valid lead byte. A sequence cut off by the end of the text also lands here.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits, and each continuation byte then adds six more. For E2 96
        // B2 the mask is 0x0F, and the value goes 0x2, 0x96, 0x25B2.
        char32_t c = length == 1 ? b0 : (b0 & (0x7F >> length));
        bool ok = true;
        for (int k = 1; k < length; ++k)
        {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        if (!ok)
        {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, int detail)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        LogError("font '" + path + "' cannot be opened");
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // tellg gives -1 on failure, so the first test covers an unreadable size as well as an empty
    // file, before the value is cast to an unsigned type.
    if (size <= 0 || static_cast<std::size_t>(size) > kMaxFontBytes)
    {
        LogError("font '" + path + "' has an unreadable size");
        return nullptr;
    }
    file.seekg(0);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(data.data()), size);
    return FromMemory(std::move(data), path, detail);
}

std::unique_ptr<FontAtlas> FontAtlas::FromMemory(std::vector<std::uint8_t> fontData, std::string name, int detail)
{
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->m_detail = std::clamp(detail, 1, kMaxDetail);
    // The bytes must be in the member before Bake runs, because stb's font info keeps a pointer
    // into them. They must not be changed or reallocated afterwards.
    atlas->m_fontData = std::move(fontData);
    if (!atlas->Bake(name))
        return nullptr;
    return atlas;
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::Bake(const std::string& name)
{
    m_info = std::make_unique<Info>();
    const unsigned char* data = m_fontData.data();
    // The size test comes first so that stb does not look for a font header in a buffer that is
    // too short.
    if (m_fontData.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        stbtt_InitFont(&m_info->font, data, stbtt_GetFontOffsetForIndex(data, 0)) == 0)
    {
        LogError("font '" + name + "' is not a TrueType font");
        return false;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&m_info->font, &ascent, &descent, &lineGap);
    // Metrics are stored for a font one pixel high, so callers only multiply by their size. stb
    // gives the descent as a negative number, hence the sign change. With ascent 1900, descent
    // -500 and no line gap, the unit is 1/2400, and the stored values are about 0.79, 0.21 and 1.
    const float unit = stbtt_ScaleForPixelHeight(&m_info->font, 1.0f);
    m_ascent = static_cast<float>(ascent) * unit;
    m_descent = static_cast<float>(-descent) * unit;
    m_lineGap = static_cast<float>(ascent - descent + lineGap) * unit;

    const int side = kAtlasSize * m_detail;
    m_codePoints = AtlasCodePoints();
    // stb wants the code points as int, and this copy has to outlive both packing passes, which
    // point into it.
    std::vector<int> points(m_codePoints.begin(), m_codePoints.end());
    std::vector<unsigned char> coverage(static_cast<std::size_t>(side) * side, 0);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr) == 0)
        return false;
    std::vector<stbtt_packedchar> packed[2];
    const float sizes[2] = {kSmallSize * static_cast<float>(m_detail), kLargeSize * static_cast<float>(m_detail)};
    // The small size is packed with 2x2 oversampling for smoother placement. The loop turns it off
    // for the large size, whose glyphs would otherwise take about four times the texels.
    stbtt_PackSetOversampling(&pack, 2, 2);
    for (int s = 0; s < 2; ++s)
    {
        packed[s].resize(points.size());
        stbtt_pack_range range{};
        range.font_size = sizes[s];
        range.array_of_unicode_codepoints = points.data();
        range.num_chars = static_cast<int>(points.size());
        range.chardata_for_range = packed[s].data();
        if (s == 1)
            stbtt_PackSetOversampling(&pack, 1, 1);
        // Zero means that not every glyph found room. This is logged and baking goes on, so it
        // does not make the load fail.
        if (stbtt_PackFontRanges(&pack, data, 0, &range, 1) == 0)
            LogWarning("font '" + name + "': some glyphs did not fit the atlas");
    }
    stbtt_PackEnd(&pack);

    m_sizes.clear();
    // The small bake must be pushed first, since BakedFor addresses the two by position.
    for (int s = 0; s < 2; ++s)
    {
        Baked baked;
        baked.size = sizes[s];
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const stbtt_packedchar& p = packed[s][i];
            GlyphQuad q;
            // stb measures y downwards from the baseline and rows from the top of the atlas; we go up.
            q.x0 = p.xoff;
            q.x1 = p.xoff2;
            // Negating y swaps the edges: a glyph with yoff -16 and yoff2 4 spans y0 = -4 to y1 =
            // 16. The v coordinates swap in the same way, so the lower edge keeps the smaller v.
            q.y0 = -p.yoff2;
            q.y1 = -p.yoff;
            q.u0 = static_cast<float>(p.x0) / static_cast<float>(side);
            q.u1 = static_cast<float>(p.x1) / static_cast<float>(side);
            q.v0 = 1.0f - static_cast<float>(p.y1) / static_cast<float>(side);
            q.v1 = 1.0f - static_cast<float>(p.y0) / static_cast<float>(side);
            q.advance = p.xadvance;
            baked.glyphs.push_back(q);
        }
        m_sizes.push_back(std::move(baked));
    }

    m_texture = Texture::Create(side, side, "Font " + name);
    std::vector<Rgba8> texels(coverage.size());
    // Rows are copied in reverse, because texel row 0 is the bottom of the texture while stb's row
    // 0 is the top. This has to agree with the 1 - y / side used for v above; flipping only one of
    // them would show the wrong texels.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            texels[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)] =
                Rgba8{255, 255, 255,
                      coverage[static_cast<std::size_t>(side - 1 - y) * side +
                               static_cast<std::size_t>(x)]};
    if (!m_texture->SetPixels(std::move(texels)))
        return false;
    m_texture->wrap = TextureWrap::Clamp;
    m_texture->filter = TextureFilter::Bilinear;
    return true;
}

int FontAtlas::IndexOf(char32_t codePoint) const
{
    const auto it = std::lower_bound(m_codePoints.begin(), m_codePoints.end(), codePoint);
    if (it == m_codePoints.end() || *it != codePoint)
        return -1;
    return static_cast<int>(it - m_codePoints.begin());
}

// The limit grows with the detail: 22 * 1.25 = 27.5 pixels at detail 1, and 55 at detail 2.
const FontAtlas::Baked& FontAtlas::BakedFor(float pixelSize) const
{
    // The small bake serves sizes up to a little above its own; beyond that the large one is sharper.
    return pixelSize <= m_sizes[0].size * 1.25f ? m_sizes[0] : m_sizes[1];
}

// The fallback index cannot be -1, because '?' lies in the ASCII range that is put into the table.
// Offsets and advance are scaled while the texture coordinates stay: at detail 1, an 11 pixel
// glyph uses the 22 pixel bake with k = 0.5.
GlyphQuad FontAtlas::Glyph(char32_t codePoint, float pixelSize) const
{
    int index = IndexOf(codePoint);
    if (index < 0)
        index = IndexOf(U'?');
    const Baked& baked = BakedFor(pixelSize);
    GlyphQuad q = baked.glyphs[static_cast<std::size_t>(index)];
    const float k = pixelSize / baked.size;
    q.x0 *= k;
    q.x1 *= k;
    q.y0 *= k;
    q.y1 *= k;
    q.advance *= k;
    return q;
}

// Read from the font itself in font units and scaled directly to the size asked for, so it does
// not depend on which bake is used.
float FontAtlas::Kerning(char32_t left, char32_t right, float pixelSize) const
{
    const float scale = stbtt_ScaleForPixelHeight(&m_info->font, pixelSize);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_info->font, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale;
}

// Kerning is added only between neighbours, so n characters give n advances and n - 1 kernings,
// and an empty text measures 0.
float FontAtlas::MeasureLine(std::u32string_view text, float pixelSize) const
{
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        width += Glyph(text[i], pixelSize).advance;
        if (i + 1 < text.size())
            width += Kerning(text[i], text[i + 1], pixelSize);
    }
    return width;
}

} // namespace host
