/*
 * Turns pointer events into held touch controls, slider drags and queued presses. Down records
 * what each pointer id took, and Move and Up look that record up by id, so for an id without a
 * Down they do nothing. Contribute later reads the same records to rebuild the Touch source of the
 * feed, so letting go needs no separate release step. Targets are kept as handles and resolved
 * again at each use, since an object may go away while it is held.
 */
#include "host/ui/draw/PointerRouter.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Toggle.h"
#include "host/ui/UiRect.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/InputFeed.h"
#include "host/ui/draw/TouchControl.h"

#include <algorithm>

namespace host
{

std::pair<GameObject*, PointerRouter::Kind> PointerRouter::ControlAt(World& world, Vector2 point) const
{
    GameObject* hit = m_ui->HitTest(world, point);
    // Climbs from the object hit to the nearest ancestor that can take the pointer, so a press on
    // a button's child reaches the button. A disabled control is passed over and its parents still
    // get their turn.
    for (GameObject* o = hit; o != nullptr; o = o->Parent())
    {
        if (const TouchControl* touch = o->GetComponent<TouchControl>(); touch && touch->IsActiveAndEnabled())
            return {o, Kind::Touch};
        if (const Slider* slider = o->GetComponent<Slider>(); slider && slider->IsActiveAndEnabled())
            return {o, Kind::Slider};
        if (const Button* button = o->GetComponent<Button>(); button && button->CanPress())
            return {o, Kind::Click};
        if (const Toggle* toggle = o->GetComponent<Toggle>(); toggle && toggle->IsActiveAndEnabled())
            return {o, Kind::Click};
    }
    // The hit object is returned even when nothing takes the pointer, so Down still reports a
    // press on a plain panel as the UI's.
    return {hit, Kind::None};
}

PointerRouter::Pointer* PointerRouter::Find(std::int64_t id)
{
    auto it =
        std::find_if(m_pointers.begin(), m_pointers.end(), [&](const Pointer& p) { return p.id == id; });
    return it == m_pointers.end() ? nullptr : &*it;
}

void PointerRouter::DragSlider(GameObject& target, Vector2 point) const
{
    Slider* slider = target.GetComponent<Slider>();
    const UiRect* rect = target.GetComponent<UiRect>();
    if (slider == nullptr || rect == nullptr)
        return;
    const Rect r = rect->ScreenRect(m_ui->ScreenSize());
    if (r.width <= 0.0f)
        return;
    // With the rect at x 100 and 200 wide, a point at 150 gives 0.25. Points beyond either end
    // clamp to 0 or 1, so a drag may leave the slider.
    slider->DragNormalized(Mathf::Clamp01((point.x - r.x) / r.width));
}

bool PointerRouter::Down(World& world, std::int64_t pointer, Vector2 point)
{
    const auto [target, kind] = ControlAt(world, point);
    Pointer* p = Find(pointer);
    if (p == nullptr)
    {
        // The entry is added even when no control was hit, so that Move can find it and take a
        // touch control the finger slides onto later. A repeated Down reuses the entry, keeping
        // one per id.
        m_pointers.push_back(Pointer{pointer, Kind::None, {}});
        p = &m_pointers.back();
    }
    p->kind = kind;
    p->target = Handle<GameObject>(kind == Kind::None ? nullptr : target);
    if (kind == Kind::Slider)
        DragSlider(*target, point);
    return target != nullptr;
}

void PointerRouter::Move(World& world, std::int64_t pointer, Vector2 point)
{
    Pointer* p = Find(pointer);
    if (p == nullptr)
        return;
    if (p->kind == Kind::Slider)
    {
        if (GameObject* target = p->target.Get())
            DragSlider(*target, point);
        return;
    }
    // A Click pointer is left out: it keeps its first target, and Up decides whether it still
    // counts.
    if (p->kind == Kind::Touch || p->kind == Kind::None)
    {
        // A thumb may slide from one driving control onto the next without lifting.
        const auto [target, kind] = ControlAt(world, point);
        if (kind == Kind::Touch)
        {
            p->kind = Kind::Touch;
            p->target = Handle<GameObject>(target);
        }
        else if (p->kind == Kind::Touch)
        {
            p->kind = Kind::None;
            p->target.Reset();
        }
    }
}

void PointerRouter::Up(World& world, std::int64_t pointer, Vector2 point)
{
    Pointer* p = Find(pointer);
    if (p == nullptr)
        return;
    if (p->kind == Kind::Click)
    {
        const auto [target, kind] = ControlAt(world, point);
        if (kind == Kind::Click && target == p->target.Get())
            m_ui->QueuePress(point);
    }
    // Erased last, because p points into this vector.
    std::erase_if(m_pointers, [&](const Pointer& q) { return q.id == pointer; });
}

void PointerRouter::CancelAll()
{
    m_pointers.clear();
}

bool PointerRouter::IsPressed(const GameObject& object) const
{
    return std::any_of(m_pointers.begin(), m_pointers.end(),
                       [&](const Pointer& p) { return p.kind != Kind::None && p.target.Get() == &object; });
}

void PointerRouter::Contribute(InputFeed& feed) const
{
    // Must come before the loop: the axis values below are added to what the source already holds,
    // so last frame's would pile up.
    feed.ClearSource(InputSource::Touch);
    for (const Pointer& p : m_pointers)
    {
        if (p.kind != Kind::Touch)
            continue;
        const GameObject* target = p.target.Get();
        const TouchControl* control = target != nullptr ? target->GetComponent<TouchControl>() : nullptr;
        // A control hidden under the finger lets go at once.
        if (control == nullptr || !control->IsActiveAndEnabled())
            continue;
        // Controls on the same axis sum: -1 and +1 held together give 0.
        if (!control->axisName.empty())
            feed.SetAxis(InputSource::Touch, control->axisName,
                         feed.AxisSumOfSource(InputSource::Touch, control->axisName) + control->axisValue);
        feed.SetKey(InputSource::Touch, control->keyCode, true);
        feed.SetButton(InputSource::Touch, control->buttonName, true);
    }
}

} // namespace host
