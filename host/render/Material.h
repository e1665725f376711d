#pragma once
// Material: how a surface is drawn: a shader name, the main colour and texture, and named shader
// parameters (floats, colours, vectors, textures with offset and scale). A shared asset that lives
// for the process: renderers hold std::shared_ptr<Material>, so one write (a garage paint, a
// scrolling "surfaceTexture" offset) shows on every renderer using it. The names the renderers read
// are the constants below.
// A reader of a property that was never set gets the stated default. Main thread only.

#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class Texture;

class Material
{
public:
    static constexpr std::string_view kMainTexture = "surfaceTexture";
    static constexpr std::string_view kMainColor = "tint";
    static constexpr std::string_view kGlow = "glow";                   // colour added after lighting
    static constexpr std::string_view kGloss = "gloss";                 // 0 matte .. 1 polished
    static constexpr std::string_view kFlattenNormal = "flattenNormal"; // tire contact normal times strength
    static constexpr std::string_view kShineWidth = "shineWidth";       // UI image shine band half-width
    static constexpr std::string_view kShinePosition = "shinePosition"; // UI image shine band position

    static std::shared_ptr<Material> Create(std::string name = {}, std::string shader = "Lit");
    Material(std::string name, std::string shader);

    // A new material with this one's values: what a renderer asks for when it wants a private copy.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& ShaderName() const { return m_shader; }
    void SetShaderName(std::string shader);

    // "tint"; white when never set.
    Color MainColor() const;
    void SetMainColor(Color color) { SetColor(kMainColor, color); }
    // "surfaceTexture".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const; // 0 when never set
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const; // transparent black when never set
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const; // zero when never set
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const; // nullptr when never set
    // Offset and scale of a texture slot's coordinates (the slot need not hold a texture yet).
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const; // zero when never set
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const; // (1, 1) when never set
    // True when the name was set as any kind of property.
    bool HasProperty(std::string_view name) const;

    template <class T> struct Property
    {
        std::string name;
        T value;
    };
    struct TextureSlot
    {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vector2 offset;
        Vector2 scale{1.0f, 1.0f};
    };
    // For backends binding the parameters.
    const std::vector<Property<float>>& Floats() const { return m_floats; }
    const std::vector<Property<Color>>& Colors() const { return m_colors; }
    const std::vector<Property<Vector4>>& Vectors() const { return m_vectors; }
    const std::vector<TextureSlot>& Textures() const { return m_textures; }

    // Moves on every write.
    std::uint64_t ChangeCount() const { return m_changeCount; }

private:
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::string m_name;
    std::string m_shader;
    // A handful of properties per material: a linear search beats a map here.
    std::vector<Property<float>> m_floats;
    std::vector<Property<Color>> m_colors;
    std::vector<Property<Vector4>> m_vectors;
    std::vector<TextureSlot> m_textures;
    std::uint64_t m_changeCount = 0;
};

} // namespace host
