// UiBuilders: canvases, panels, labels and buttons.
#include "scenes/UiBuilders.h"

#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

namespace scenes
{

namespace
{
constexpr host::Color kButtonPlate{0.12f, 0.14f, 0.18f, 0.85f};

host::UiRect& Place(host::GameObject& object, const UiPlacement& place)
{
    auto& rect = object.AddComponent<host::UiRect>();
    rect.anchorMin = place.anchor;
    rect.anchorMax = place.anchor;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return rect;
}
} // namespace

host::GameObject& MakeCanvas(host::World& world, const std::string& name, int sortingOrder)
{
    host::GameObject& root = world.CreateObject(name);
    root.SetLayer(5); // the UI layer: cameras that draw the level leave it to the canvas
    auto& canvas = root.AddComponent<host::Canvas>();
    // Landscape reference; matching height keeps the controls finger-sized on a wide phone and on a
    // desktop window alike, while the corner anchors spread them to the screen's edges.
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 1.0f;
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<host::UiRect>().Stretch();
    return root;
}

host::GameObject& MakePanel(host::GameObject& parent, const std::string& name, bool active,
                            host::Color backdrop)
{
    host::GameObject& panel = parent.GetWorld().CreateObject(name, &parent);
    panel.SetLayer(parent.Layer());
    panel.SetActive(active);
    panel.AddComponent<host::UiRect>().Stretch();
    if (backdrop.a > 0.0f)
    {
        auto& image = panel.AddComponent<host::Image>();
        image.color = backdrop;
    }
    return panel;
}

host::Text& MakeText(host::GameObject& parent, const std::string& name, const std::string& text,
                     const UiPlacement& place, int fontSize, host::Color colour)
{
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(parent.Layer());
    Place(object, place);
    auto& label = object.AddComponent<host::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = colour;
    label.alignment = host::TextAnchor::MiddleCenter;
    label.raycastTarget = false; // captions must not swallow presses meant for their buttons
    return label;
}

host::Button& MakeButton(host::GameObject& parent, const std::string& name, const std::string& caption,
                         const UiPlacement& place, std::function<void()> onClick)
{
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(parent.Layer());
    Place(object, place);
    object.AddComponent<host::Image>().color = kButtonPlate;
    auto& button = object.AddComponent<host::Button>();
    button.onClick.AddListener(std::move(onClick));
    UiPlacement fill;
    fill.size = place.size;
    MakeText(object, name + "Label", caption, fill, static_cast<int>(place.size.y * 0.4f));
    return button;
}

} // namespace scenes
