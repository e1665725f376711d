/*
 * Assembles the objects of a screen in code: a canvas root, panels that fill their parent, and
 * controls hung from one anchor point.
 */
#include "host/ui/UiLayout.h"

#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UiRect.h"

namespace host
{

GameObject& MakeCanvas(World& world, const std::string& name, int sortingOrder)
{
    GameObject& root = world.CreateObject(name);
    root.SetLayer(kUiLayer);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 1.0f;
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<UiRect>().Stretch();
    return root;
}

GameObject& MakePanel(GameObject& parent, const std::string& name, bool active, Color backdrop)
{
    GameObject& panel = parent.GetWorld().CreateObject(name, &parent);
    panel.SetLayer(parent.Layer());
    panel.SetActive(active);
    panel.AddComponent<UiRect>().Stretch();
    // Without an Image the panel itself takes no presses, so they can reach what lies beneath it.
    if (backdrop.a > 0.0f)
        panel.AddComponent<Image>().color = backdrop;
    return panel;
}

UiRect& PlaceRect(GameObject& object, const UiPlace& place)
{
    auto& rect = object.AddComponent<UiRect>();
    // Equal anchors span nothing, which makes sizeDelta the control's whole size. The pivot keeps
    // its default of one half, so the position refers to the centre.
    rect.anchorMin = place.anchor;
    rect.anchorMax = place.anchor;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return rect;
}

} // namespace host
