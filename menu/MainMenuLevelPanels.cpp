// MainMenuLevelPanels: the three tiers' level lists with their locks.
#include "menu/MainMenuParts.h"

#include "menu/LevelListRecords.h"
#include "menu/LevelLockGate.h"
#include "menu/MenuArt.h"

#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

#include <cstdio>
#include <string>
#include <vector>

namespace menu
{

namespace
{
constexpr int kLevelsPerTier = 10;

struct Tier
{
    int panel;
    int firstLevel; // global number of the tier's first level
    const char* object;
    const char* title;
    const char* back;
    void (MainMenuScript_734::*backOperation)();
    std::vector<host::Handle<host::GameObject>> MainMenuScript_734::*locks;
    host::Color colour;
};

std::string LevelName(int level)
{
    char text[16];
    std::snprintf(text, sizeof text, "Level%02d", level);
    return text;
}

void BuildTier(host::GameObject& canvas, MainMenuScript_734& menu, const Tier& tier,
               const std::shared_ptr<const ParTimes>& parTimes)
{
    const MenuHandle m(&menu);
    host::GameObject& panel = MakePanel(canvas, tier.object, false, theme::kBackdrop);
    menu.m_Panels[static_cast<std::size_t>(tier.panel)] = panel.GetHandle();
    PanelTitle(panel, std::string(tier.object) + "Title", tier.title);
    std::vector<host::Handle<host::GameObject>>& locks = menu.*tier.locks;
    locks.clear();
    auto& records = panel.AddComponent<LevelListRecords>();
    records.parTimes = parTimes;
    // Two rows of five, the player counting from 1 within the tier.
    for (int k = 0; k < kLevelsPerTier; ++k)
    {
        const int level = tier.firstLevel + k;
        const Place place{
            {0.5f, 0.5f}, {172.0f * static_cast<float>(k % 5 - 2), k < 5 ? 75.0f : -95.0f}, {150.0f, 140.0f}};
        host::Button& button = MakeButton(panel, LevelName(level), std::to_string(k + 1), place, tier.colour,
                                          Bind(m, &MainMenuScript_734::MissionSelection, level));
        if (host::Text* label = ButtonLabel(button))
            label->fontSize = 56;
        // The best time under the number, and the medal in the corner for a level beaten in par.
        host::Text& best = MakeLabel(button.GetGameObject(), LevelName(level) + "Best", "",
                                     {{0.5f, 0.0f}, {0.0f, 20.0f}, {146.0f, 30.0f}}, 22, theme::kText);
        host::Image& medal = MakePicture(button.GetGameObject(), LevelName(level) + "Medal",
                                         {{1.0f, 1.0f}, {-24.0f, -26.0f}, {44.0f, 44.0f}}, MedalIcon(),
                                         host::Color::White());
        medal.GetGameObject().SetActive(false);
        records.entries.push_back({level, host::Handle<host::Text>(&best), medal.GetGameObject().GetHandle()});
        // The lock lies over the button (a sibling drawn after it), so a press on a locked level lands
        // on the lock; the gate keeps the button itself from being pressed in any other way.
        host::Image& lock =
            MakePicture(panel, LevelName(level) + "Lock", place, CardFace(), {0.0f, 0.0f, 0.0f, 0.86f}, true);
        MakePicture(lock.GetGameObject(), LevelName(level) + "LockIcon",
                    {{0.5f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f}}, PadlockIcon(), host::Color::White());
        locks.push_back(lock.GetGameObject().GetHandle());
        button.GetGameObject().AddComponent<LevelLockGate>().lockObject = lock.GetGameObject().GetHandle();
    }
    BackButton(panel, tier.back, Bind(m, tier.backOperation));
}
} // namespace

void BuildLevelPanels(host::GameObject& canvas, MainMenuScript_734& menu, ParTimes parTimes)
{
    const auto pars = std::make_shared<const ParTimes>(std::move(parTimes));
    const Tier tiers[] = {
        {3, 0, "HardLevelsPanel", "HARD LEVELS", "HardBackButton", &MainMenuScript_734::levelHArd_back,
         &MainMenuScript_734::LocksLeveleasy, theme::kHard},
        {4, 10, "ImpossibleLevelsPanel", "IMPOSSIBLE LEVELS", "ImpossibleBackButton",
         &MainMenuScript_734::levelImpossible_back, &MainMenuScript_734::LocksLeveleasy2, theme::kImpossible},
        {7, 20, "EasyLevelsPanel", "EASY LEVELS", "EasyBackButton", &MainMenuScript_734::levelEasy_back,
         &MainMenuScript_734::LocksLeveleasy3, theme::kEasy},
    };
    for (const Tier& tier : tiers)
        BuildTier(canvas, menu, tier, pars);
}

} // namespace menu
