/*
 * Builds a canvas of touch buttons from a fixed table of specs. For each row AddControl creates an
 * object with a rectangle, a face image and a TouchControl holding the axis, key and button to
 * feed, plus a child object for the label. The layout supplies sizes, margins and colours, so the
 * table speaks only in corners and button cells. The objects are created in the world under the
 * canvas, which is returned to the caller.
 */
#include "host/ui/draw/OnScreenControls.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/KeyBindings.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/FontAtlas.h"
#include "host/ui/draw/TouchControl.h"
#include "host/ui/draw/UiSprites.h"

namespace host
{
namespace
{

// One row of the table. An empty axis or button name, or KeyCode::None, marks a channel the
// control does not use; the rows are filled by position, so the field order matters.
struct ControlSpec
{
    const char* name;
    const char* label;
    Vector2 anchor; // corner of the screen the control hangs from
    Vector2 cell;   // position in button sizes from that corner (towards the middle)
    Vector2 size;   // in button sizes
    const char* axis;
    float axisValue;
    int key;
    const char* button;
};

GameObject& AddControl(World& world, GameObject& canvas, const ControlSpec& recipe,
                       const OnScreenControlsLayout& layout)
{
    GameObject& object = world.CreateObject(recipe.name, &canvas);
    UiRect& rect = object.AddComponent<UiRect>();
    // Both anchors and the pivot take the same corner, so the position set below is the distance
    // from that corner of the screen to the same corner of the control.
    rect.anchorMin = recipe.anchor;
    rect.anchorMax = recipe.anchor;
    rect.pivot = recipe.anchor;
    // One cell is a button plus half a margin. With size 100 and margin 20 the step is 110, so
    // cell 1 starts 130 from the edge and leaves a gap of 10 after cell 0.
    const float step = layout.buttonSize + layout.margin * 0.5f;
    // Turns the cell distances towards the middle of the screen: at the bottom right corner x is
    // negated and y stays positive.
    const Vector2 inward{recipe.anchor.x < 0.5f ? 1.0f : -1.0f, recipe.anchor.y < 0.5f ? 1.0f : -1.0f};
    rect.anchoredPosition = Vector2{inward.x * (layout.margin + recipe.cell.x * step),
                                    inward.y * (layout.margin + recipe.cell.y * step)};
    rect.sizeDelta = recipe.size * layout.buttonSize;
    Image& image = object.AddComponent<Image>();
    image.sprite = UiSprites::RoundedButton();
    image.color = layout.face;
    TouchControl& control = object.AddComponent<TouchControl>();
    control.axisName = recipe.axis;
    control.axisValue = recipe.axisValue;
    control.keyCode = recipe.key;
    control.buttonName = recipe.button;

    // The label is a child stretched over the button, so it is painted after the face and on top
    // of it.
    GameObject& labelObject = world.CreateObject("Label", &object);
    labelObject.AddComponent<UiRect>().Stretch();
    Text& text = labelObject.AddComponent<Text>();
    text.text = recipe.label;
    // Symbols big, short labels smaller, words smaller still, so each fits its button.
    const std::size_t characters = DecodeUtf8(recipe.label).size();
    // Counts code points, not bytes, as one arrow takes three bytes in UTF-8. For a button size of
    // 100 an arrow gets font size 42, "HB" 30 and "BOOST" 20.
    const float share = characters <= 1 ? 0.42f : (characters <= 2 ? 0.3f : 0.2f);
    text.fontSize = static_cast<int>(layout.buttonSize * share);
    text.color = layout.label;
    text.alignment = TextAnchor::MiddleCenter;
    // Keeps the label from being a pointer target itself, as the TouchControl sits on its parent.
    text.raycastTarget = false;
    return object;
}

} // namespace

GameObject& BuildOnScreenControls(World& world, const OnScreenControlsLayout& layout)
{
    GameObject& canvasObject = world.CreateObject(layout.canvasName);
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.sortingOrder = layout.sortingOrder;
    const Vector2 bottomLeft{0.0f, 0.0f};
    const Vector2 bottomRight{1.0f, 0.0f};
    const Vector2 topRight{1.0f, 1.0f};
    // Cells count away from the corner, so on the right side cell 0 is the outermost: Accelerate
    // sits at the edge and Brake to its left. Boost and Handbrake use row 1, directly above those
    // two. The handbrake feeds both an axis and a key.
    const ControlSpec specs[] = {
        {"Steer Left",
         "\u25C0",
         bottomLeft,
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         "Horizontal",
         -1.0f,
         KeyCode::None,
         ""},
        {"Steer Right",
         "\u25B6",
         bottomLeft,
         {1.0f, 0.0f},
         {1.0f, 1.0f},
         "Horizontal",
         1.0f,
         KeyCode::None,
         ""},
        {"Accelerate",
         "\u25B2",
         bottomRight,
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         "Vertical",
         1.0f,
         KeyCode::None,
         ""},
        {"Brake", "\u25BC", bottomRight, {1.0f, 0.0f}, {1.0f, 1.0f}, "Vertical", -1.0f, KeyCode::None, ""},
        {"Handbrake", "HB", bottomRight, {1.0f, 1.0f}, {1.0f, 0.6f}, "Jump", 1.0f, KeyCode::Space, ""},
        // The boost and reset press those actions, whatever keys they are bound to (KeyBindings.h).
        {"Boost", "BOOST", bottomRight, {0.0f, 1.0f}, {1.0f, 0.6f}, "", 0.0f, KeyCode::Action0 + KeyBindings::Boost, ""},
        {"Reset", "\u21BA", topRight, {1.0f, 0.0f}, {0.6f, 0.6f}, "", 0.0f, KeyCode::Action0 + KeyBindings::ResetCar, "Reset"},
        {"Pause", "\u2016", topRight, {0.0f, 0.0f}, {0.6f, 0.6f}, "", 0.0f, KeyCode::Escape, "Pause"},
    };
    for (const ControlSpec& recipe : specs)
        AddControl(world, canvasObject, recipe, layout);
    return canvasObject;
}

} // namespace host
