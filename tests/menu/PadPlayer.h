#pragma once
// PadPlayer: a player holding a game pad, for the menu and level tests. Buttons reach the input rig
// through the window's input feed from the controller source, as the window's controller mapping
// gives them (each button its pad code; Start also Escape), and the D-pad walks the focus ring to a
// button the way a player looks at the screen and steps towards it.

#include "scenarios/GameWorldHarness.h"

#include "host/core/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/KeyCode.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/InputFeed.h"

#include <cmath>
#include <string>

namespace menu_test
{

class PadPlayer
{
public:
    explicit PadPlayer(scenario_test::GameWorldHarness& h) : m_h(h) {}

    void Hold(int button, bool held)
    {
        m_feed.SetKey(host::InputSource::Controller, button, held);
        if (button == host::KeyCode::PadStart)
            m_feed.SetKey(host::InputSource::Controller, host::KeyCode::Escape, held);
        m_feed.Apply(m_h.input);
    }
    void Tap(int button)
    {
        Hold(button, true);
        m_h.Frame();
        Hold(button, false);
        m_h.Frame();
    }

    std::string Focused() const
    {
        const host::FocusNavigator* navigator = m_h.world->FindObjectOfType<host::FocusNavigator>();
        const host::Button* focused = navigator != nullptr ? navigator->Focused() : nullptr;
        return focused != nullptr && navigator->RingShown() ? focused->GetGameObject().Name() : "";
    }

    // Steps the D-pad towards the button until the ring is on it; false when it never gets there.
    bool To(const std::string& name)
    {
        const host::GameObject* target = m_h.world->Find(name);
        if (target == nullptr || target->GetComponent<host::UiRect>() == nullptr)
            return false;
        std::string before;
        for (int i = 0; i < 30; ++i)
        {
            const std::string now = Focused();
            const bool stuck = now == before; // nothing that way: try the other axis
            before = now;
            if (now == name)
                return true;
            const host::GameObject* at = now.empty() ? nullptr : m_h.world->Find(now);
            if (at == nullptr)
            {
                Tap(host::KeyCode::PadDown); // the first press shows the ring
                continue;
            }
            const host::Vector2 screen = m_h.ui.ScreenSize();
            const host::Vector2 d = target->GetComponent<host::UiRect>()->ScreenRect(screen).Center() -
                                    at->GetComponent<host::UiRect>()->ScreenRect(screen).Center();
            if ((std::fabs(d.x) > std::fabs(d.y)) != (stuck && d.x != 0.0f && d.y != 0.0f))
                Tap(d.x > 0.0f ? host::KeyCode::PadRight : host::KeyCode::PadLeft);
            else
                Tap(d.y > 0.0f ? host::KeyCode::PadUp : host::KeyCode::PadDown);
        }
        return false;
    }

private:
    scenario_test::GameWorldHarness& m_h;
    host::InputFeed m_feed;
};

} // namespace menu_test
