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
// Creates labels and buttons as children of a given object, on that object's layer and in its
// world. MakeButton sets up the plate and the click listener, then has MakeText add the caption,
// so captions share the label defaults, including not catching presses.
constexpr host::Color kButtonPlate{0.12f, 0.14f, 0.18f, 0.85f};

} // namespace



host::Text& MakeText(host::GameObject& parent, const std::string& name, const std::string& text,
                     const UiPlacement& place, int fontSize, host::Color colour)
{
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(parent.Layer());
    host::PlaceRect(object, place);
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
    host::PlaceRect(object, place);
    object.AddComponent<host::Image>().color = kButtonPlate;
    auto& button = object.AddComponent<host::Button>();
    button.onClick.AddListener(std::move(onClick));
    // The caption gets a rectangle as large as the plate, so its centred text sits in the middle
    // of the button.
    UiPlacement fill;
    fill.size = place.size;
    // The font follows the plate's height: 64 gives 25.6, which the cast cuts to 25.
    MakeText(object, name + "Label", caption, fill, static_cast<int>(place.size.y * 0.4f));
    return button;
}

} // namespace scenes
