/*
 * Gathers the active canvases, sorts them, and walks each one's object tree, turning images,
 * sliders and texts into quads and glyphs in a draw list. Paint picks the order and the scale per
 * canvas; PaintObject finds each object's rectangle and press tint, hands them to the small paint
 * helpers, then recurses into the children. Later entries are meant to cover earlier ones, so the
 * order of calls is the stacking order. Nothing is kept between frames except the borrowed fonts.
 */
#include "host/ui/draw/CanvasPainter.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/Texture.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/FontAtlas.h"
#include "host/ui/draw/PointerRouter.h"
#include "host/ui/draw/TextLayout.h"
#include "host/ui/draw/TouchControl.h"
#include "host/ui/draw/UiDrawList.h"

#include <algorithm>
#include <vector>

namespace host
{
namespace
{

constexpr Rect kFullUv{0.0f, 0.0f, 1.0f, 1.0f};

// The disabled grey is tested first, so it wins over a press, and it also lowers alpha to 0.6. A
// null router simply means nothing counts as pressed.
Color PressTint(const GameObject& object, const PointerRouter* pointers)
{
    const Button* button = object.GetComponent<Button>();
    if (button != nullptr && !button->interactable)
        return Color{0.6f, 0.6f, 0.6f, 0.6f};
    const bool pressable = button != nullptr || object.GetComponent<TouchControl>() != nullptr;
    if (pressable && pointers != nullptr && pointers->IsPressed(object))
        return Color{0.65f, 0.65f, 0.65f, 1.0f};
    return Color::White();
}

void PaintImage(const Image& image, Rect rect, Color tint, UiDrawList& out)
{
    Rect uv = kFullUv;
    const Texture* sprite = image.sprite.get();
    // The height checks keep both divisions below from dividing by zero. A 200x100 sprite (aspect
    // 2) in a 300x100 rectangle is too wide at 3, so the width becomes 200 and x moves in by 50.
    if (image.preserveAspect && sprite != nullptr && sprite->Height() > 0 && rect.height > 0.0f)
    {
        const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        if (rect.width / rect.height > aspect)
        {
            const float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        }
        else
        {
            const float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    // Horizontal fill from the left, the way progress bars grow.
    const float fill = image.FillAmount();
    // Shrinking the rectangle and the texture range by the same factor crops the sprite instead of
    // squeezing it. This comes after the aspect fit, so the fill runs over the fitted picture:
    // 0.25 of a 200 wide image draws 50 pixels showing its left quarter.
    rect.width *= fill;
    uv.width *= fill;
    UiEffect effect;
    if (image.material != nullptr && image.material->HasProperty("shineWidth"))
    {
        effect.shineWidth = image.material->GetFloat("shineWidth");
        effect.shinePosition = image.material->GetFloat("shinePosition");
    }
    out.AddQuad(rect, uv, image.color * tint, sprite, effect);
}

void PaintSlider(const Slider& slider, const Rect& rect, float scale, UiDrawList& out)
{
    // A quarter of the height, but at least 4 scaled units, centred vertically. At height 40 and
    // scale 1 the track is 10 high and starts 15 from the rectangle's edge.
    const float trackHeight = Mathf::Max(4.0f * scale, rect.height * 0.25f);
    const Rect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width, trackHeight};
    out.AddQuad(track, kFullUv, Color{0.15f, 0.15f, 0.15f, 0.8f}, nullptr);
    const float share = slider.NormalizedValue();
    out.AddQuad(Rect{track.x, track.y, track.width * share, track.height}, kFullUv,
                Color{0.95f, 0.75f, 0.1f, 1.0f}, nullptr);
    // The handle is drawn half this value wide and shifted back by a quarter of it, which centres
    // it on the end of the filled part. At height 40 it is 20 wide, so at share 0 its left 10
    // pixels lie outside the rectangle.
    const float handle = Mathf::Max(rect.height, 8.0f * scale);
    out.AddQuad(Rect{rect.x + rect.width * share - handle * 0.25f, rect.y, handle * 0.5f, rect.height},
                kFullUv, slider.interactable ? Color::White() : Color::Gray(), nullptr);
}

} // namespace

void CanvasPainter::Paint(const World& world, Vector2 screenSize, const PointerRouter* pointers,
                          UiDrawList& out) const
{
    std::vector<Canvas*> canvases;
    world.FindObjectsOfType(canvases);
    std::erase_if(canvases, [](const Canvas* c) { return !c->IsActiveAndEnabled(); });
    // The stable sort keeps canvases with equal sortingOrder in the order the world listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases)
        PaintObject(canvas->GetGameObject(), canvas->GetGameObject(), canvas->ScaleFactor(screenSize),
                    screenSize, pointers, out);
}

void CanvasPainter::PaintObject(const GameObject& object, const GameObject& canvasRoot, float scale,
                                Vector2 screenSize, const PointerRouter* pointers, UiDrawList& out) const
{
    // Returning here also skips the children, so an inactive object hides its whole subtree.
    if (!object.ActiveInHierarchy())
        return;
    // A nested canvas paints as a root of its own, in its sorting order.
    if (&object != &canvasRoot && object.GetComponent<Canvas>() != nullptr)
        return;
    // An object without a UiRect takes its parent's rectangle (the canvas's at the top).
    const UiRect* uiRect = object.GetComponent<UiRect>();
    // Climbs until an ancestor has a UiRect, the canvas root has been looked at, or there is no
    // parent left. If none is found, uiRect stays null and the whole screen is used.
    for (const GameObject* o = &object; uiRect == nullptr && o != &canvasRoot && o->Parent() != nullptr;)
    {
        o = o->Parent();
        uiRect = o->GetComponent<UiRect>();
    }
    {
        const Rect rect =
            uiRect != nullptr ? uiRect->ScreenRect(screenSize) : Rect{0.0f, 0.0f, screenSize.x, screenSize.y};
        // The tint reaches only this object's own images; its texts and children are not darkened
        // with it.
        const Color tint = PressTint(object, pointers);
        std::vector<Image*> images;
        object.GetComponents(images);
        for (const Image* image : images)
            if (image->IsActiveAndEnabled())
                PaintImage(*image, rect, tint, out);
        const Slider* slider = object.GetComponent<Slider>();
        // A slider with children gets no default look, since the recursion below paints those
        // children instead.
        if (slider != nullptr && slider->IsActiveAndEnabled() && object.Children().empty())
            PaintSlider(*slider, rect, scale, out);
        std::vector<Text*> texts;
        object.GetComponents(texts);
        // LayoutText takes the regular font by reference, so without one no text is laid out. The
        // bold font is passed on as a pointer.
        if (m_regular != nullptr)
            for (const Text* text : texts)
                if (text->IsActiveAndEnabled() && !text->text.empty())
                {
                    const std::vector<TextRun> runs = text->Runs();
                    LayoutText(runs, rect, static_cast<float>(text->fontSize) * scale, text->alignment,
                               *m_regular, m_bold, out);
                }
    }
    for (const GameObject* child : object.Children())
        PaintObject(*child, canvasRoot, scale, screenSize, pointers, out);
}

} // namespace host
