#pragma once
// FontAtlas: the glyphs of one TrueType font baked into a texture (white texels, coverage in alpha),
// at two pixel sizes so both small labels and big headings come out sharp. The detail (1 or 2)
// multiplies both sizes and the texture's side, for screens on which the UI is drawn at twice its
// reference size or more, so text stays crisp there instead of being magnified. Covers printable ASCII,
// Latin-1 and the few symbols the game's labels use (degree, sigma, multiplication sign, arrows);
// other characters draw as '?'. Metrics are in atlas pixels of the size asked for; callers scale.
// Owns the texture (shared with the draw list for the frame). Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class Texture;

struct GlyphQuad
{
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f; // offset from the pen on the baseline, y up (pixels)
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f; // texture coordinates, v up
    float advance = 0.0f;                             // (pixels)
};

class FontAtlas
{
public:
    // The font the UI uses: DejaVu Sans from the system fonts.
    static constexpr std::string_view kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr std::string_view kDefaultBoldPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Largest font file read (bytes).
    static constexpr std::size_t kMaxFontBytes = 16u * 1024u * 1024u;

    // nullptr (logged) when the file cannot be read or is not a font.
    static constexpr int kMaxDetail = 2;
    static std::unique_ptr<FontAtlas> Load(const std::string& path, int detail = 1);
    static std::unique_ptr<FontAtlas> FromMemory(std::vector<std::uint8_t> fontData, std::string name, int detail = 1);
    int Detail() const { return m_detail; }
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const std::shared_ptr<Texture>& AtlasTexture() const { return m_texture; }

    // The quad of a code point at a font size (pixels); '?' for one the atlas lacks.
    GlyphQuad Glyph(char32_t codePoint, float pixelSize) const;
    // Ascent above and descent below the baseline, and line spacing, at a font size (pixels).
    float Ascent(float pixelSize) const { return m_ascent * pixelSize; }
    float Descent(float pixelSize) const { return m_descent * pixelSize; }
    float LineHeight(float pixelSize) const { return m_lineGap * pixelSize; }
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    // Width of a single line of plain text (pixels).
    float MeasureLine(std::u32string_view text, float pixelSize) const;

private:
    FontAtlas() = default;
    bool Bake(const std::string& name);
    int m_detail = 1;

    struct Baked
    {
        float size = 0.0f;             // pixel size it was baked at
        std::vector<GlyphQuad> glyphs; // indexed like m_codePoints
    };
    int IndexOf(char32_t codePoint) const;
    const Baked& BakedFor(float pixelSize) const;

    std::vector<std::uint8_t> m_fontData;
    struct Info;
    std::unique_ptr<Info> m_info;       // stb_truetype's font info, kept for kerning
    std::vector<char32_t> m_codePoints; // sorted
    std::vector<Baked> m_sizes;         // small, then large
    std::shared_ptr<Texture> m_texture;
    float m_ascent = 0.0f; // per pixel of size
    float m_descent = 0.0f;
    float m_lineGap = 0.0f;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace host
