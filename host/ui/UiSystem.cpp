/*
 * Finds controls by name or by screen point and operates them. A queued press goes from FrameEnd
 * through PressAt to HitTest, which visits canvases from lowest to highest and keeps the last
 * match, and then to a Button or Toggle on the hit object or above it. PressButton skips the
 * pointer and checks only the button's state and the blocking canvases, while PressButtonAsFinger
 * hit-tests the button's centre. Rectangles are laid out on the stored screen size, so points must
 * be given in that same space.
 */
#include "host/ui/UiSystem.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"
#include "host/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace host
{
namespace
{

template <class T> T* FindNamed(const World& world, std::string_view name, bool includeInactive)
{
    return world.FindObjectOfTypeNamed<T>(name, includeInactive);
}

bool TakesPresses(const GameObject& object)
{
    // HitTree uses the UiRect of an accepted object without a null check and relies on this test.
    if (object.GetComponent<UiRect>() == nullptr)
        return false;
    std::vector<Image*> images;
    object.GetComponents(images);
    for (const Image* image : images)
        if (image->raycastTarget && image->IsActiveAndEnabled())
            return true;
    std::vector<Text*> texts;
    object.GetComponents(texts);
    for (const Text* text : texts)
        if (text->raycastTarget && text->IsActiveAndEnabled())
            return true;
    return false;
}

// Depth first in drawing order; a nested canvas is a root of its own and is skipped here.
void HitTree(const GameObject& object, const Canvas& root, Vector2 point, Vector2 screen, GameObject*& hit)
{
    // An inactive object ends the descent, so its whole subtree is left out.
    if (!object.ActiveInHierarchy())
        return;
    const Canvas* own = object.GetComponent<Canvas>();
    // HitTest visits the nested canvas separately, at that canvas's own sortingOrder.
    if (own != nullptr && own != &root)
        return;
    if (TakesPresses(object))
    {
        const UiRect* rect = object.GetComponent<UiRect>();
        // Overwrites an earlier hit, because what is drawn later lies on top.
        if (rect->ScreenRect(screen).Contains(point))
            hit = const_cast<GameObject*>(&object);
    }
    // Children are tested even when the point misses the parent, so a child reaching outside its
    // parent can still be hit.
    for (const GameObject* child : object.Children())
        HitTree(*child, root, point, screen, hit);
}

// The highest sortingOrder of an active canvas that blocks presses beneath it, or none.
bool LowestPressableOrder(const World& world, int& order)
{
    std::vector<Canvas*> canvases;
    world.FindObjectsOfType(canvases);
    // The flag lets the first blocking canvas count whatever its order, even a negative one. When
    // none is found, order is left untouched and callers must go by the return value.
    bool found = false;
    for (const Canvas* canvas : canvases)
        if (canvas->blocksPressesBeneath && canvas->IsActiveAndEnabled() &&
            (!found || canvas->sortingOrder > order))
        {
            order = canvas->sortingOrder;
            found = true;
        }
    return found;
}

bool BelowOrder(const GameObject& control, bool blocked, int lowest)
{
    if (!blocked)
        return false;
    const Canvas* canvas = control.GetComponentInParent<Canvas>();
    // The comparison is strict, so a blocking canvas does not block its own controls: with
    // blockers at 10 and 30, canvases at 10 and 20 are blocked and 30 stays usable. A control
    // outside any canvas counts as beneath.
    return canvas == nullptr || canvas->sortingOrder < lowest;
}

} // namespace

void UiSystem::SetScreenSize(Vector2 size)
{
    // A zero or negative size becomes 1 on that axis, so layout has some extent to work with.
    m_screenSize = {Mathf::Max(size.x, 1.0f), Mathf::Max(size.y, 1.0f)};
}

bool UiSystem::PressButton(World& world, std::string_view name)
{
    std::vector<Button*> buttons;
    world.FindObjectsOfTypeNamed(name, buttons);
    int lowest = 0;
    const bool blocked = LowestPressableOrder(world, lowest);
    // Unusable buttons of the same name are passed over; the first usable one ends the search, and
    // its own result is returned.
    for (Button* button : buttons)
        if (button->CanPress() && !BelowOrder(button->GetGameObject(), blocked, lowest))
            return button->Press();
    LogWarning("no active, interactable button named '" + std::string(name) + "'");
    return false;
}

bool UiSystem::BlockedBeneath(const World& world, const GameObject& control)
{
    int lowest = 0;
    const bool blocked = LowestPressableOrder(world, lowest);
    return BelowOrder(control, blocked, lowest);
}

bool UiSystem::PressButtonAsFinger(World& world, std::string_view name, std::string* why)
{
    std::vector<Button*> buttons;
    world.FindObjectsOfTypeNamed(name, buttons);
    // With no UiSystem in the world there is no hit test, and a button that can be pressed counts
    // as reached.
    const UiSystem* ui = world.GetSystem<UiSystem>();
    const GameObject* cover = nullptr;
    for (Button* button : buttons)
    {
        if (!button->CanPress())
            continue;
        // A finger at the button's centre must reach it: under a modal popup it would not. A button
        // with nothing drawn at its centre has nothing covering it either.
        const GameObject* hit = ui != nullptr ? ui->HitTest(world, ui->CentreOf(*button)) : nullptr;
        bool reached = hit == nullptr;
        // The hit is often a label or image inside the button, so its ancestors are searched for
        // the button itself.
        for (const GameObject* h = hit; h != nullptr && !reached; h = h->Parent())
            reached = h == &button->GetGameObject();
        if (reached)
            return button->Press();
        // Keeps the first covering object for the message while later buttons of that name still
        // get their turn.
        if (cover == nullptr)
            cover = hit;
    }
    // A cover here means that a pressable button was found but not reached; without one, no button
    // of that name could be pressed.
    const std::string reason = cover != nullptr
                                   ? "button \"" + std::string(name) + "\" is covered by \"" + cover->Name() + "\""
                                   : "no active, interactable button named \"" + std::string(name) + "\"";
    if (why != nullptr)
        *why = reason;
    LogWarning(reason);
    return false;
}

Vector2 UiSystem::CentreOf(const Button& button) const
{
    const auto* rect = button.GetGameObject().GetComponent<UiRect>();
    // A button without a UiRect gives the screen's origin.
    return rect != nullptr ? rect->ScreenRect(m_screenSize).Center() : Vector2{};
}

bool UiSystem::DragSlider(World& world, std::string_view name, float value)
{
    std::vector<Slider*> sliders;
    world.FindObjectsOfTypeNamed(name, sliders);
    for (Slider* slider : sliders)
        if (slider->interactable && slider->IsActiveAndEnabled())
        {
            // Drag's result is dropped: true here means a usable slider was found, even if its
            // value stayed the same.
            slider->Drag(value);
            return true;
        }
    LogWarning("no active, interactable slider named '" + std::string(name) + "'");
    return false;
}

Text* UiSystem::FindText(const World& world, std::string_view name)
{
    // Two passes, so a hidden label is returned only when no active one has the name.
    if (Text* live = FindNamed<Text>(world, name, false))
        return live;
    return FindNamed<Text>(world, name, true);
}

Button* UiSystem::FindButton(const World& world, std::string_view name, bool includeInactive)
{
    return FindNamed<Button>(world, name, includeInactive);
}

Slider* UiSystem::FindSlider(const World& world, std::string_view name, bool includeInactive)
{
    return FindNamed<Slider>(world, name, includeInactive);
}

GameObject* UiSystem::HitTest(const World& world, Vector2 screenPoint) const
{
    std::vector<Canvas*> canvases;
    world.FindObjectsOfType(canvases);
    std::erase_if(canvases, [](const Canvas* c) { return !c->IsActiveAndEnabled(); });
    // A stable sort keeps canvases of equal order as they were found, so the later of them wins.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* hit = nullptr;
    // One hit variable is shared by all the canvases, so a match on a higher canvas replaces one
    // from below.
    for (const Canvas* canvas : canvases)
        HitTree(canvas->GetGameObject(), *canvas, screenPoint, m_screenSize, hit);
    return hit;
}

bool UiSystem::PressAt(World& world, Vector2 screenPoint)
{
    GameObject* hit = HitTest(world, screenPoint);
    if (hit == nullptr)
        return false;
    // A Button anywhere up the chain is taken before a Toggle, even when the Toggle is nearer to
    // the hit object.
    if (Button* button = hit->GetComponentInParent<Button>())
        return button->Press();
    if (Toggle* toggle = hit->GetComponentInParent<Toggle>())
        return toggle->Click();
    return false;
}

void UiSystem::FrameEnd(World& world)
{
    // Swapped out first: a pressed button's operation may queue another press for the next frame.
    std::vector<Vector2> presses;
    presses.swap(m_queuedPresses);
    // Each press is hit-tested anew in queue order, so a panel opened by one press can already
    // catch the next.
    for (const Vector2 point : presses)
        PressAt(world, point);
}

} // namespace host
