#pragma once
// MenuHarness: the game world of GameWorldHarness around the main menu: opens the menu and the
// garage and reads the menu controller. The performance flag starts and ends each test cleared.

#include "scenarios/GameWorldHarness.h"

#include "game/GlobalScripts.h"
#include "menu/MainMenuScript_734.h"
#include "scenes/CarTemplates.h"

namespace menu_test
{

using scenario_test::kFrame;

class MenuHarness : public scenario_test::GameWorldHarness
{
public:
    MenuHarness() { GlobalScripts::Appquit = false; }
    ~MenuHarness() override { GlobalScripts::Appquit = false; }

    // Opens the menu scene and runs its first frame (the menu starts there).
    void OpenMenu()
    {
        ASSERT_TRUE(world->LoadSceneNow("MyMainMenu_734"));
        world->RunFrame(kFrame);
    }
    // Press on the main panel's Play: the garage with the current car.
    void OpenGarage()
    {
        OpenMenu();
        ASSERT_TRUE(Press("PlayButton"));
        Frame();
    }

    MainMenuScript_734* Menu() const { return world->FindObjectOfType<MainMenuScript_734>(); }
    int Panel() const { return Menu() ? Menu()->m_currentPanel : -1; }
};

} // namespace menu_test
