// A level's ad placements on the phone platform, through the player's presses: resume walks the
// pause rotation, the result panel's next button walks list 1, and the card that comes up stays over
// the reloaded level, takes its presses and pauses nothing.
#include "SessionHarness.h"

#include "ads/ReaderXMLController.h"
#include "ads/adapters/SimulatedAdNetworks.h"
#include "ads/dispatch/AdsCallerTemplate.h"
#include "ads/dispatch/Adscaller.h"

#include "host/platform/AppServices.h"

#include <gtest/gtest.h>

namespace
{
using session_test::SessionHarness;

class LevelAds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.App().SetPlatformName("Android");
        ads::SimulatedAdSettings settings = ads::SimulatedAdSettings::Defaults();
        for (ads::SimulatedNetworkSettings& network : settings.networks)
            network.loadSeconds = 0.0f;
        networks = &ads::SimulatedAdNetworks::Create(*h.world, settings);
        auto& reader = h.world->CreateObject("ReaderXML").AddComponent<ReaderXMLController>();
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        reader.add_adorderHandler(0, "unityad");
        reader.add_adorderHandler(1, "fb");
        h.world->Instantiate(ads::CreateAdsCallerTemplate(*h.world));
        h.StartLevel("MyStuntMobile", 0, 0, 2);
        h.RunGame(4.0f); // past the countdown
        ASSERT_EQ(h.Panel(), 0);
        subscription = h.App().Subscribe([this](host::AppEvent) { ++appEvents; });
    }
    void TearDown() override { ReaderXMLController::adorderhandler.instance.ad_list.clear(); }

    std::string Card() const
    {
        const ads::SimulatedNetwork* network = networks->Screen().CardNetwork();
        return network ? network->Token() : "";
    }

    SessionHarness h;
    ads::SimulatedAdNetworks* networks = nullptr;
    host::AppEventSubscription subscription;
    int appEvents = 0;
};

TEST_F(LevelAds, ResumeWalksThePauseRotation)
{
    ASSERT_TRUE(h.Press("PauseButton"));
    ASSERT_TRUE(h.Press("ResumeButton"));
    EXPECT_EQ(Card(), "unityad");
    EXPECT_EQ(Adscaller::instance->pausecount, 1);
    h.RunReal(0.5f);
    EXPECT_EQ(h.Panel(), 0) << "the card pauses nothing";
    EXPECT_FALSE(h.Press("PauseButton")) << "the level waits under the card";
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    EXPECT_TRUE(h.Press("PauseButton"));
    EXPECT_EQ(appEvents, 0);
}

TEST_F(LevelAds, NextShowsTheResultAdOverTheNextLevel)
{
    h.Session()->GameCompleted();
    h.RunGame(3.2f);
    ASSERT_TRUE(h.Shown("SuccessPanel"));
    ASSERT_TRUE(h.Press("NextButton")); // the placement, then the reload in the same frame
    EXPECT_EQ(Card(), "fb");
    h.RunReal(12.0f); // the next level loads behind the card and counts down
    EXPECT_EQ(Card(), "fb");
    EXPECT_EQ(h.Store().GetInt("LevelSelected"), 1);
    EXPECT_FALSE(h.Press("PauseButton"));
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    EXPECT_TRUE(h.Press("PauseButton"));
    EXPECT_EQ(appEvents, 0);
}

} // namespace
