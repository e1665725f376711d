#pragma once
// UiDrawList: one frame of the UI as textured, coloured quads in screen pixels (origin bottom-left,
// y up), grouped into batches that share a texture and an effect, in drawing order (later on top).
// The painter fills it from the canvases; a backend (GL) draws it. Textures are borrowed for the
// frame. Reused across frames, so a steady UI draws without allocating. Main thread only.

#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"
#include "host/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace host
{

class Texture;

struct UiVertex
{
    Vector2 position; // (pixels)
    Vector2 uv;
    Color color;
    Vector2 local; // 0..1 across the quad's image, for effects
};

// A shine band across an image (Image material "shineWidth" and "shinePosition"); width 0 is none.
struct UiEffect
{
    float shineWidth = 0.0f;
    float shinePosition = 0.0f;
    bool operator==(const UiEffect&) const = default;
};

struct UiBatch
{
    const Texture* texture = nullptr; // nullptr: plain colour
    UiEffect effect;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiDrawList
{
public:
    void Clear();

    // A quad over rect with texture coordinates uv (x, y of the bottom-left, width, height), joined to
    // the last batch when texture and effect match. skew shifts the top edge right (italic text, pixels).
    // A clear quad is left out, unless its effect has a shine band to show.
    void AddQuad(const Rect& rect, const Rect& uv, Color color, const Texture* texture, UiEffect effect = {},
                 float skew = 0.0f);

    const std::vector<UiVertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    const std::vector<UiBatch>& Batches() const { return m_batches; }
    std::size_t QuadCount() const { return m_vertices.size() / 4; }

private:
    std::vector<UiVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<UiBatch> m_batches;
};

// What the UI draws with: the GL renderer in the window; nothing headless.
class UiDrawBackend
{
public:
    virtual ~UiDrawBackend() = default;
    // Draws the list over whatever is on screen (screenSize in pixels).
    virtual void DrawUi(const UiDrawList& list, Vector2 screenSize) = 0;
};

} // namespace host
