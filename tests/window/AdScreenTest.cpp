// What the simulated ad networks draw, in a real window over a level's controls: the top banner strip
// beside the pause button, and the full-screen cards of an interstitial and a rewarded video. The
// pictures land in STUNT_AD_SCREENSHOT_DIR when it is set (docs/images keeps the last ones).

#include "WindowTestSupport.h"

#include "game/GameTestSupport.h"

#include "ads/ReaderXMLController.h"
#include "ads/adapters/SimulatedAdNetworks.h"
#include "ads/dispatch/AdsCallerTemplate.h"
#include "ads/dispatch/MainAdsManagerController.h"
#include "game/AdsBridge.h"
#include "scenes/LevelHud.h"

#include "host/platform/AppServices.h"
#include "host/render/Camera.h"
#include "host/ui/Text.h"

#include <cstdlib>
#include <filesystem>

namespace windowtest
{
namespace
{

class AdScreenTest : public GlWindowTest
{
protected:
    void SetUp() override
    {
        GlWindowTest::SetUp();
        // Without a usable window the base class leaves ready false and nothing is built here; the
        // tests then skip themselves before they touch any of it.
        if (!ready)
            return;
        platform = std::make_unique<game_test::TestPlatform>();
        platform->runtime->App().SetPlatformName("Android");
        // The ad order is static and outlives a test, so entries from an earlier test would
        // otherwise still be listed; TearDown clears it again for the next one.
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        host::GameObject& cameraObject = world->CreateObject("Main Camera");
        auto& camera = cameraObject.AddComponent<host::Camera>();
        camera.clearFlags = host::CameraClearFlags::SolidColor;
        camera.backgroundColor = {0.35f, 0.55f, 0.8f, 1.0f};
        scenes::BuildLevelHud(*world);
        world->Find("PlayPanel", true)->SetActive(true);
        world->Find("CountdownPanel", true)->SetActive(false);
        ads::SimulatedAdSettings settings = ads::SimulatedAdSettings::Defaults();
        for (ads::SimulatedNetworkSettings& network : settings.networks)
        {
            // No loading time means an ad can be ready within the few frames the tests wait, and
            // five reward seconds fix the countdown text checked below.
            network.loadSeconds = 0.0f;
            network.rewardSeconds = 5.0f;
        }
        ads::SimulatedAdNetworks::Create(*world, settings);
        reader = &world->CreateObject("ReaderXML").AddComponent<ReaderXMLController>();
        // Cleared once more after the reader exists, so the order holds just the two entries added
        // here.
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        reader->FB_BannerId = "fb-banner";
        reader->add_adorderHandler(1, "fb");
        reader->add_adorderHandler(3, "fb");
        world->Instantiate(ads::CreateAdsCallerTemplate(*world));
        Frames(4);
    }
    void TearDown() override
    {
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        GlWindowTest::TearDown();
        // Released only after the base class has torn down, so the platform services are still
        // there while the scene goes away.
        platform.reset();
    }
    // Without the variable the pictures go to the system's temporary folder, so a normal run
    // leaves the source tree alone.
    std::string Picture(const std::string& name) const
    {
        const char* dir = std::getenv("STUNT_AD_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        return (folder / name).string();
    }
    int ScreenWidth() const
    {
        int w = 0, h = 0;
        Screen(w, h);
        return w;
    }
    int ScreenHeight() const
    {
        int w = 0, h = 0;
        Screen(w, h);
        return h;
    }

    std::unique_ptr<game_test::TestPlatform> platform;
    ReaderXMLController* reader = nullptr;
};

bool IsBannerYellow(host::Rgba8 p)
{
    return p.r > 200 && p.g > 170 && p.b < 120;
}

TEST_F(AdScreenTest, BannerStripAtTheTopBesideThePauseButton)
{
    SKIP_WITHOUT_DISPLAY();
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    // The strip's middle is banner yellow; the pause button's corner is not.
    EXPECT_GT(CountIn({w * 0.5f - 150.0f, h - 8.0f, 300.0f, 6.0f}, IsBannerYellow), 1500);
    EXPECT_EQ(CountIn({w - 120.0f, h - 110.0f, 60.0f, 60.0f}, IsBannerYellow), 0);
    ASSERT_TRUE(renderer->Screenshot(Picture("ad-banner-over-hud.png")));
}

TEST_F(AdScreenTest, InterstitialAndRewardedCardsCoverTheScreen)
{
    SKIP_WITHOUT_DISPLAY();
    game::AdsBridge::on_fail_sucess_commercial_AD();
    Frames(3);
    const auto dark = [](host::Rgba8 p) { return p.r < 30 && p.g < 30 && p.b < 40; };
    // Nine tenths of the 100 x 100 pixels must be dark; after the card is closed the same corner
    // must have none.
    EXPECT_GT(CountIn({10.0f, 10.0f, 100.0f, 100.0f}, dark), 9000) << "the backdrop hides the level";
    ASSERT_TRUE(renderer->Screenshot(Picture("ad-interstitial-card.png")));
    ASSERT_TRUE(host::UiSystem::PressButton(*world, "AdCardCloseButton"));
    Frames(3);
    EXPECT_EQ(CountIn({10.0f, 10.0f, 100.0f, 100.0f}, dark), 0);

    MainAdsManagerController::instance->show_AD_Video(); // asks "fb" for a video
    Frames(3);
    // The first call found no video ready and only requested one; this second call shows it.
    MainAdsManagerController::instance->show_AD_Video();
    world->RunFor(2.0f, 1.0f / 60.0f);
    // Five reward seconds less the two just run leave 3.
    EXPECT_EQ(host::UiSystem::FindText(*world, "AdCardCountdown")->text, "Reward in 3 s");
    ASSERT_TRUE(renderer->Screenshot(Picture("ad-rewarded-card.png")));
}

} // namespace
} // namespace windowtest
