#pragma once
// CanvasPainter: turns the world's canvases into a UiDrawList. Canvases paint in order of
// sortingOrder (lower first); inside one, objects paint depth first, a parent before its children,
// and on each object its Image before its Text. What is drawn:
//   Image   its sprite (or a plain rectangle) tinted by its colour, cut to its fill amount, fitted
//           when preserveAspect is set, with the shine sweep of a material that has "shineWidth";
//           darkened while its Button or TouchControl is pressed, greyed when the button is not
//           interactable;
//   Text    its runs (colour markup) in the label's size scaled with the canvas, aligned in its rect;
//   Slider  on an object without children of its own, a track, the filled part and a handle.
// Only active objects with enabled components paint. Borrows the fonts. Main thread only.

#include "host/core/math/Vector2.h"

namespace host
{

class FontAtlas;
class GameObject;
class PointerRouter;
class UiDrawList;
class World;

class CanvasPainter
{
public:
    CanvasPainter(const FontAtlas* regular, const FontAtlas* bold) : m_regular(regular), m_bold(bold) {}

    void Paint(const World& world, Vector2 screenSize, const PointerRouter* pointers, UiDrawList& out) const;
    void SetFonts(const FontAtlas* regular, const FontAtlas* bold)
    {
        m_regular = regular;
        m_bold = bold;
    }

private:
    void PaintObject(const GameObject& object, const GameObject& canvasRoot, float scale, Vector2 screenSize,
                     const PointerRouter* pointers, UiDrawList& out) const;

    const FontAtlas* m_regular;
    const FontAtlas* m_bold;
};

} // namespace host
