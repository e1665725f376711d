// The menu's two ad placements reach the dispatcher through the player's own presses, on the phone
// platform: the start button walks list 0, the exit button list 2, and the card that comes up takes
// the menu's presses until it is closed.
#include "MenuHarness.h"

#include "ads/ReaderXMLController.h"
#include "ads/adapters/SimulatedAdNetworks.h"
#include "ads/dispatch/AdsCallerTemplate.h"

#include "host/platform/AppServices.h"

#include <gtest/gtest.h>

namespace
{
using menu_test::MenuHarness;

class MenuAds : public MenuHarness, public ::testing::Test
{
public:
    MenuAds()
    {
        App().SetPlatformName("Android");
        ads::SimulatedAdSettings settings = ads::SimulatedAdSettings::Defaults();
        for (ads::SimulatedNetworkSettings& network : settings.networks)
            network.loadSeconds = 0.0f;
        networks = &ads::SimulatedAdNetworks::Create(*world, settings);
        reader = &world->CreateObject("ReaderXML").AddComponent<ReaderXMLController>();
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        reader->add_adorderHandler(0, "adcolony,unityad");
        reader->add_adorderHandler(2, "fb");
        world->Instantiate(ads::CreateAdsCallerTemplate(*world));
    }
    ~MenuAds() override { ReaderXMLController::adorderhandler.instance.ad_list.clear(); }

    std::string Card() const
    {
        const ads::SimulatedNetwork* network = networks->Screen().CardNetwork();
        return network ? network->Token() : "";
    }

    ads::SimulatedAdNetworks* networks = nullptr;
    ReaderXMLController* reader = nullptr;
};

TEST_F(MenuAds, StartButtonShowsTheFirstReadyNetworkOfListZero)
{
    OpenMenu();
    RunReal(0.5f); // "unityad" has loaded its placements by itself
    ASSERT_TRUE(Press("PlayButton"));
    EXPECT_EQ(Card(), "unityad");
    EXPECT_FALSE(Press("SelectButton")) << "the garage waits under the card";
    ASSERT_TRUE(Press(ads::SimulatedAdScreen::kCloseButtonName));
    Frame();
    EXPECT_EQ(Card(), "");
    EXPECT_EQ(Panel(), 5);
}

TEST_F(MenuAds, ExitButtonWalksListTwoAndTheDialogWaitsUnderTheCard)
{
    OpenMenu();
    RunReal(0.5f); // the "fb" interstitial preloaded when the dispatcher became active
    ASSERT_TRUE(Press("ExitButton"));
    EXPECT_EQ(Card(), "fb");
    EXPECT_FALSE(Press("ExitNoButton"));
    ASSERT_TRUE(Press(ads::SimulatedAdScreen::kCloseButtonName));
    EXPECT_TRUE(Press("ExitNoButton"));
    EXPECT_FALSE(App().QuitRequested());
}

TEST_F(MenuAds, OnTheDesktopPlatformTheStartButtonShowsNothing)
{
    App().SetPlatformName("LinuxPlayer");
    OpenMenu();
    RunReal(0.5f);
    ASSERT_TRUE(Press("PlayButton"));
    EXPECT_EQ(Card(), "");
}

} // namespace
