// FocusNavigator: arrows, Tab, Return and Escape over a canvas's buttons, with a focus ring.
#include "host/ui/FocusNavigator.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/ui/UiRect.h"
#include "host/ui/UiSystem.h"

#include <cmath>

namespace host
{

namespace
{
// The pad's buttons in the controller layer's order (A, B, X, Y, Back, Guide, Start, sticks,
// shoulders, D-pad up, down, left, right).
constexpr int kPadA = KeyCode::JoystickButton0;
constexpr int kPadB = KeyCode::JoystickButton0 + 1;
constexpr int kPadUp = KeyCode::JoystickButton0 + 11;
constexpr int kPadDown = KeyCode::JoystickButton0 + 12;
constexpr int kPadLeft = KeyCode::JoystickButton0 + 13;
constexpr int kPadRight = KeyCode::JoystickButton0 + 14;

// The centre in screen pixels; a button without a UiRect counts as lying at the origin.
Vector2 CentreOf(const Button& button, Vector2 screen)
{
    const auto* rect = button.GetGameObject().GetComponent<UiRect>();
    return rect != nullptr ? rect->ScreenRect(screen).Center() : Vector2{};
}

// Makes one side of the ring: the anchors stretch it along an edge and size gives its thickness
// across that edge.
GameObject& Bar(GameObject& ring, Vector2 anchorMin, Vector2 anchorMax, Vector2 size)
{
    GameObject& bar = ring.GetWorld().CreateObject("FocusRingBar", &ring);
    bar.SetLayer(ring.Layer());
    auto& rect = bar.AddComponent<UiRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    auto& image = bar.AddComponent<Image>();
    image.color = FocusNavigator::kRingColour;
    // The bars reach outside the button, so they must not take presses meant for what lies there.
    image.raycastTarget = false;
    return bar;
}
} // namespace

bool FocusNavigator::RingShown() const
{
    const GameObject* ring = m_ring.Get();
    return ring != nullptr && ring->ActiveInHierarchy();
}

// Combines the button's own state with a hit test at its centre, so a button whose centre is
// covered is refused even if its edges show.
bool FocusNavigator::Usable(const Button& button) const
{
    if (!button.CanPress())
        return false;
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    // With no UI system there is nothing to test cover with, and CanPress alone decides.
    if (ui == nullptr)
        return true;
    // Not covered: what a pointer at its centre would press is this button (or a part of it).
    const GameObject* hit = ui->HitTest(GetWorld(), CentreOf(button, ui->ScreenSize()));
    // The hit may be a label or picture inside the button, so the search climbs the parents until
    // it meets the button. Hitting nothing counts as not usable.
    for (; hit != nullptr; hit = hit->Parent())
        if (hit == &button.GetGameObject())
            return true;
    return false;
}

// Keeps the order in which the children are found, which StepFocus walks and MoveFocus starts
// from. Each pressable button can cost a hit test, so this is not for calling every frame.
void FocusNavigator::Gather(std::vector<Button*>& out) const
{
    out.clear();
    std::vector<Button*> all;
    GetGameObject().GetComponentsInChildren<Button>(all);
    for (Button* button : all)
        if (Usable(*button))
            out.push_back(button);
}

// The ring is built on the first showing and afterwards moved from button to button. Hiding leaves
// m_focused alone, so the next arrow key carries on from the button that had the focus.
void FocusNavigator::ShowRing(bool shown)
{
    Button* focused = m_focused.Get();
    GameObject* ring = m_ring.Get();
    if (shown && focused != nullptr && ring == nullptr)
    {
        ring = &GetWorld().CreateObject("FocusRing", &focused->GetGameObject());
        auto& rect = ring->AddComponent<UiRect>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        // With the anchors on the button's corners this adds 5 on each side: a 200 x 60 button
        // gets a 210 x 70 ring.
        rect.sizeDelta = {kRingWidth * 2.0f, kRingWidth * 2.0f}; // just outside the button
        Bar(*ring, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kRingWidth});
        Bar(*ring, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kRingWidth});
        Bar(*ring, {0.0f, 0.0f}, {0.0f, 1.0f}, {kRingWidth, 0.0f});
        Bar(*ring, {1.0f, 0.0f}, {1.0f, 1.0f}, {kRingWidth, 0.0f});
        m_ring = ring->GetHandle();
    }
    if (ring != nullptr)
    {
        // A ring left under the previous button would follow that button's layout and visibility.
        if (focused != nullptr && ring->Parent() != &focused->GetGameObject())
            ring->SetParent(&focused->GetGameObject(), false);
        // The new parent may be on another layer than the one the ring was made on.
        ring->SetLayer(ring->Parent() != nullptr ? ring->Parent()->Layer() : ring->Layer());
        ring->SetActive(shown && focused != nullptr);
    }
}

// The focus must be stored before ShowRing, which reads m_focused to find the ring's parent. A
// null button clears the focus and hides the ring.
void FocusNavigator::SetFocus(Button* button)
{
    m_focused = Handle<Button>(button);
    ShowRing(button != nullptr);
}

void FocusNavigator::StepFocus(int step)
{
    std::vector<Button*> buttons;
    Gather(buttons);
    if (buttons.empty())
        return SetFocus(nullptr);
    const int count = static_cast<int>(buttons.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (buttons[static_cast<std::size_t>(i)] == m_focused.Get())
            at = i;
    // With no current focus, a forward step starts at the first button and a backward one at the
    // last. The remainder is taken twice because C++ keeps the sign: from 0 by -1 among 5, -1 + 5
    // gives 4.
    const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
    SetFocus(buttons[static_cast<std::size_t>(next)]);
}

// Expects a unit step along one axis, with y pointing up; along and across are then plain pixel
// distances.
void FocusNavigator::MoveFocus(float dx, float dy)
{
    std::vector<Button*> buttons;
    Gather(buttons);
    Button* focused = m_focused.Get();
    const bool focusUsable = focused != nullptr && Usable(*focused);
    // Without a usable focus the direction is ignored and the key only lands on the first button.
    if (!focusUsable)
        return SetFocus(buttons.empty() ? nullptr : buttons.front());
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    const Vector2 screen = ui != nullptr ? ui->ScreenSize() : Vector2{1280.0f, 720.0f};
    const Vector2 from = CentreOf(*focused, screen);
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* button : buttons)
    {
        if (button == focused)
            continue;
        const Vector2 d = CentreOf(*button, screen) - from;
        const float along = d.x * dx + d.y * dy;
        // More than one pixel of progress is needed, so buttons in the same row do not count as
        // above or below each other.
        if (along <= 1.0f)
            continue; // not that way
        // The distance off the line of travel counts double. Going right, a button 100 ahead and
        // 60 aside scores 220 and loses to one 200 straight ahead, which scores 200.
        const float across = std::fabs(d.x * dy - d.y * dx);
        // Straight ahead beats a nearer button off to the side.
        const float score = along + 2.0f * across;
        // The strict comparison leaves a tie with the button gathered first.
        if (best == nullptr || score < bestScore)
            best = button, bestScore = score;
    }
    // At the edge of the layout the focus stays put, but a ring hidden by a pointer press comes
    // back.
    if (best != nullptr)
        SetFocus(best);
    else
        ShowRing(true);
}

// Quiet panels are checked before holding ones, so the ring is hidden when both kinds are shown.
// After that, at most one navigation action runs in a frame, the first match in the chain.
void FocusNavigator::Update()
{
    for (const Handle<GameObject>& quiet : quietPanels)
        if (const GameObject* panel = quiet.Get(); panel != nullptr && panel->ActiveInHierarchy())
        {
            ShowRing(false);
            return;
        }
    for (const Handle<GameObject>& holding : holdingPanels)
        if (const GameObject* panel = holding.Get(); panel != nullptr && panel->ActiveInHierarchy())
            return;
    const InputRig& rig = *Input();
    const bool shift = rig.GetKey(KeyCode::LeftShift) || rig.GetKey(KeyCode::RightShift);
    if (rig.GetKeyDown(KeyCode::UpArrow) || rig.GetKeyDown(kPadUp))
        MoveFocus(0.0f, 1.0f);
    else if (rig.GetKeyDown(KeyCode::DownArrow) || rig.GetKeyDown(kPadDown))
        MoveFocus(0.0f, -1.0f);
    else if (rig.GetKeyDown(KeyCode::LeftArrow) || rig.GetKeyDown(kPadLeft))
        MoveFocus(-1.0f, 0.0f);
    else if (rig.GetKeyDown(KeyCode::RightArrow) || rig.GetKeyDown(kPadRight))
        MoveFocus(1.0f, 0.0f);
    else if (rig.GetKeyDown(KeyCode::Tab))
        StepFocus(shift ? -1 : 1);
    else if (rig.GetKeyDown(KeyCode::Return) || rig.GetKeyDown(kPadA))
    {
        Button* focused = m_focused.Get();
        // The focus outlives a hidden ring, so without the RingShown test Return could press a
        // button the player sees no mark on.
        if (focused != nullptr && RingShown() && Usable(*focused))
            (void)focused->Press();
    }
    else if (rig.GetKeyDown(KeyCode::Escape) || rig.GetKeyDown(kPadB))
    {
        std::vector<Button*> buttons;
        Gather(buttons);
        // Only usable buttons were gathered, so a back button under a popup is passed over. One
        // press ends the loop, as the press may change what is on screen.
        for (Button* button : buttons)
            if (button->isBack)
            {
                (void)button->Press();
                break;
            }
    }
    else if (rig.LastDevice() == InputDevice::Mouse || rig.LastDevice() == InputDevice::Touch)
    {
        // Reached only when no navigation key went down this frame, so a key press wins over the
        // last device being a pointer.
        if (RingShown())
            ShowRing(false);
        return;
    }

    // The focused button went away (its panel closed): the ring goes with it.
    if (Button* focused = m_focused.Get(); RingShown() && (focused == nullptr || !focused->CanPress()))
        ShowRing(false);
}

} // namespace host
