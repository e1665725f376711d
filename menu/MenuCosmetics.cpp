// MenuCosmetics: notice, colour cycle, shine and spinner of the main menu.
#include "menu/MenuCosmetics.h"

#include "menu/MenuWidgets.h"

#include "game/CarSelection.h"
#include "game/cosmetics/CarAvailable.h"
#include "game/cosmetics/ColorChanger.h"
#include "game/cosmetics/GrowAndShrink.h"
#include "game/cosmetics/ShiningItem.h"
#include "game/cosmetics/Spinners.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace menu
{

void AddMenuCosmetics(host::World& world, const std::vector<host::Handle<host::GameObject>>& carTemplates)
{
    if (host::GameObject* garage = world.Find("GaragePanel", true))
    {
        host::GameObject& list = world.CreateObject("GarageCarList");
        list.AddComponent<CarSelection>().m_Cars = carTemplates;
        host::Text& notice = MakeLabel(*garage, "NewCarNotice", "", {{1.0f, 1.0f}, {-250.0f, -115.0f}, {420.0f, 60.0f}},
                                       34, theme::kTitle);
        notice.GetGameObject().SetActive(false); // shown by CarAvailable, never hidden again
        auto& pulse = notice.GetGameObject().AddComponent<GrowAndShrink>();
        pulse.approachSpeed = 0.4f;
        pulse.growthBound = 1.1f;
        pulse.shrinkBound = 0.95f;
        auto& available = garage->AddComponent<CarAvailable>(); // checks each time the garage opens
        available.ca = host::Handle<host::Text>(&notice);
        available.car_a = host::Handle<CarSelection>(list.GetComponent<CarSelection>());
    }
    if (host::GameObject* loading = world.Find("LevelLoadingText", true))
    {
        auto& cycle = loading->AddComponent<ColorChanger>();
        cycle.m_ColorsNames = {theme::kTitle, theme::kAccent, theme::kEasy, theme::kHard};
        cycle.TimeToChange = 0.08f;
        cycle.Continues = true;
        cycle.ColorIndexToApply = 0;
        host::GameObject& overlay = *loading->Parent();
        host::Image& spinner = MakePicture(overlay, "LevelLoadingSpinner", {{0.5f, 0.5f}, {0.0f, -120.0f}, {56.0f, 56.0f}},
                                           nullptr, theme::kTitle);
        auto& turn = spinner.GetGameObject().AddComponent<Rotator>();
        turn.ForwardZ = true;
        turn.speed = 240.0f;
    }
    // A glint over the title's letters (a clear image on top of them, as tall as the capitals, that
    // only the band lights) and one across the Play button's face. The band leans, so it starts and
    // ends a little outside.
    if (host::GameObject* title = world.Find("GameTitle", true))
    {
        host::Image& glint = MakePicture(*title, "GameTitleShine", {{0.5f, 0.5f}, {0.0f, 0.0f}, {630.0f, 70.0f}},
                                         nullptr, host::Color::Clear());
        auto& shine = glint.GetGameObject().AddComponent<ShiningItem>();
        shine.shiningTime = 1.6f;
        shine.width = 0.1f;
        shine.Min = -0.15f;
        shine.Max = 1.5f;
    }
    if (host::GameObject* play = world.Find("PlayButton", true))
        if (play->GetComponent<host::Image>() != nullptr)
        {
            auto& shine = play->AddComponent<ShiningItem>();
            shine.shiningTime = 2.3f;
            shine.width = 0.12f;
            shine.Min = -0.2f;
            shine.Max = 1.55f;
        }
}

} // namespace menu
