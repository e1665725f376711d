// MenuWidgets: canvases, panels, pictures, labels and buttons of the menu.
#include "menu/MenuWidgets.h"

#include "menu/MenuArt.h"

#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UiRect.h"

#include <algorithm>

namespace menu
{

namespace
{

host::GameObject& Child(host::GameObject& parent, const std::string& name)
{
    // The layer is set here so that each picture, label and button made below lands on the UI
    // layer.
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(host::kUiLayer);
    return object;
}

} // namespace



host::Image& MakePicture(host::GameObject& parent, const std::string& name, const Place& place,
                         std::shared_ptr<host::Texture> sprite, host::Color colour, bool raycast)
{
    host::GameObject& object = Child(parent, name);
    host::PlaceRect(object, place);
    auto& image = object.AddComponent<host::Image>();
    image.sprite = std::move(sprite);
    image.color = colour;
    image.raycastTarget = raycast;
    return image;
}

host::Text& MakeLabel(host::GameObject& parent, const std::string& name, const std::string& text,
                      const Place& place, int fontSize, host::Color colour, host::TextAnchor alignment)
{
    host::GameObject& object = Child(parent, name);
    host::PlaceRect(object, place);
    auto& label = object.AddComponent<host::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = colour;
    label.alignment = alignment;
    // Labels ignore the pointer, so a press on a caption reaches the button beneath it.
    label.raycastTarget = false;
    return label;
}

host::Button& MakeButton(host::GameObject& parent, const std::string& name, const std::string& caption,
                         const Place& place, host::Color face, std::function<void()> onClick)
{
    host::GameObject& object = Child(parent, name);
    host::PlaceRect(object, place);
    auto& image = object.AddComponent<host::Image>();
    // Chosen by proportion: 200 by 100 gets the wide plate (100 is not above 150), 100 by 100 the
    // square one (100 is above 75).
    image.sprite = place.size.y > 0.75f * place.size.x ? CardFace() : ButtonFace();
    image.color = face;
    auto& button = object.AddComponent<host::Button>();
    button.onClick.AddListener(std::move(onClick));
    // Dark text on the bright accent face, white on the others.
    const bool bright = face.r * 0.3f + face.g * 0.59f + face.b * 0.11f > 0.6f;
    // The caption takes 42% of the height, rounded down, up to 40: a 60-high button gets 25, and
    // the limit applies from about 95 up.
    const int size = static_cast<int>(std::min(place.size.y * 0.42f, 40.0f));
    Place fill;
    fill.size = place.size;
    // The "Label" suffix is what ButtonLabel searches for, so the two must change together.
    host::Text& label = MakeLabel(object, name + "Label", caption, fill, size,
                                  bright ? host::Color{0.1f, 0.08f, 0.02f, 1.0f} : theme::kText);
    // An empty caption stays empty instead of becoming a bare pair of tags. Text read back through
    // ButtonLabel includes the tags, so a comparison with the plain caption fails until the text
    // is replaced.
    label.text = caption.empty() ? label.text : "<b>" + caption + "</b>";
    return button;
}

host::Text* ButtonLabel(host::Button& button)
{
    // The lookup uses the button's current name, so renaming the object after MakeButton makes
    // this return null.
    host::GameObject* caption = button.GetGameObject().FindChild(button.GetGameObject().Name() + "Label");
    return caption ? caption->GetComponent<host::Text>() : nullptr;
}

} // namespace menu
