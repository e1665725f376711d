// The game's first scene on "Android", headless, against a loopback server of the publisher's
// documents and images: consent, the timed splash, the configuration chain, the dispatcher made
// once, the image cache, the menu's icons and the house interstitial.
#include "SplashHarness.h"

#include "ads/promotion/AdIcon_Shower.h"
#include "ads/promotion/FullScreen_IntersController.h"
#include "host/render/Texture.h"
#include "host/ui/Image.h"
#include "menu/MenuLinks.h"

#include <gtest/gtest.h>

namespace
{
using promotion_test::BodyServer;
using promotion_test::PngBytes;
using reader_test::Document;
using reader_test::Encipher;
using splash_test::LaunchSettings;
using splash_test::SplashHarness;

// Plays launches of the game frame by frame and checks what is on screen together with what was
// fetched, cached and requested. The fixture's constructor writes a local copy whose addresses
// point at its own server, and a test then builds a SplashHarness on that folder, launches it and
// moves game time forward. Stored data lives in the folder, so two harnesses in one test act as
// two launches. Changes to the documents, the reachability or the stored consent must come before
// Launch, because the first scene starts reading the configuration at once.
const host::Rgba8 kIconA{200, 40, 40, 255};
const host::Rgba8 kIconB{40, 200, 40, 255};
const host::Rgba8 kHouse{240, 160, 20, 255};

class SplashScenarioTest : public ::testing::Test
{
protected:
    SplashScenarioTest()
    {
        launch.folder = folder.path();
        // The shipped copy names the online copies; the game copy lists two icons and a house image.
        reader_test::WriteText(folder.path() / "streaming" / "Data.xml",
                               Encipher(Document({{{"AO_UR", server.Url("/account.xml")},
                                                   {"GO_UR", server.Url("/game.xml")},
                                                   {"ADPF_AdOrder", "no,no,no"}}})));
        server.Serve("/account.xml", Encipher(Document({{{"ADPF_AdOrder", "no,no,no"}}})));
        server.Serve("/game.xml",
                     Encipher(Document({{{"ADPF_AdOrder", "no,no,no"},
                                         {"CheckAdIcon", "true"},
                                         {"PakgeA", server.Url("/img/com.example.alpha.png")},
                                         {"PakgeB", server.Url("/img/com.example.beta.png")},
                                         {"FULAdB", server.Url("/img/com.example.house.png")}}})));
        // Each picture is a single colour, so reading one pixel is enough to tell which one is
        // shown.
        server.Serve("/img/com.example.alpha.png", PngBytes(8, 8, kIconA));
        server.Serve("/img/com.example.beta.png", PngBytes(8, 8, kIconB));
        server.Serve("/img/com.example.house.png", PngBytes(32, 18, kHouse));
    }

    // The harness is a local of the test body, so it is gone before the server and the folder are
    // destroyed.
    BodyServer server;
    reader_test::TempDir folder;
    LaunchSettings launch;
};

// Keeps the completion lines in log order, so one comparison checks their order, absence and
// repetition. Only whole lines match. The capture has to exist before Launch to see the first of
// them.
std::vector<std::string> ChainLines(const host::LogCapture& log)
{
    std::vector<std::string> lines;
    for (const host::LogLine& line : log.Lines())
        if (line.text == ReaderXMLController::kLocalComplete ||
            line.text == ReaderXMLController::kAccountComplete ||
            line.text == ReaderXMLController::kGlobalComplete)
            lines.push_back(line.text);
    return lines;
}

TEST_F(SplashScenarioTest, FirstLaunchWaitsForConsentThenTheMenuFollowsTwentySecondsAfterAgree)
{
    SplashHarness h(launch);
    host::LogCapture log;
    ASSERT_TRUE(h.Launch());
    // Longer than the 20-second splash, so a timer that ran without consent would already have
    // changed the scene.
    h.RunGame(30.0f);
    EXPECT_EQ(h.SceneName(), "Splash") << "nothing moves before the agree button";
    EXPECT_TRUE(h.Shown("PrivacyPanel"));
    EXPECT_FALSE(h.Shown("StartImage"));
    EXPECT_EQ(ChainLines(log),
              (std::vector<std::string>{"localcomplete", "Accountcomplete", "globalcomplete"}))
        << "the configuration is read while the panel waits";
    EXPECT_EQ(h.Dispatchers(), 1u);
    EXPECT_TRUE(h.Shown("NativeBan")) << "shown once the online configuration is complete";

    // TapOn goes through the hit test at a screen position, so a card lying over the panel would
    // take the tap meant for the button.
    h.CloseAdCard(); // the start interstitial came up over the panel
    h.TapOn("PrivacyPolicyButton");
    ASSERT_FALSE(h.runtime.App().OpenedLinks().empty());
    EXPECT_EQ(h.runtime.App().OpenedLinks().back(), menu::DefaultMenuLinks().privacyPolicyUrl);
    h.RunGame(1.0f);
    EXPECT_TRUE(h.Shown("PrivacyPanel")) << "the privacy button only opens the page";
    EXPECT_EQ(h.runtime.Store().GetInt(StartImagecontroller::kConsentKey, 0), 0);

    h.TapOn("AgreeButton");
    EXPECT_EQ(h.runtime.Store().GetInt(StartImagecontroller::kConsentKey), 1);
    EXPECT_FALSE(h.Shown("PrivacyPanel"));
    EXPECT_TRUE(h.Shown("StartImage"));
    EXPECT_TRUE(h.Shown("AddLoder"));
    // With the next step this brackets the 20-second mark: still the splash at 19.9 s after the
    // tap, the menu at 20.1 s.
    h.RunGame(19.9f);
    EXPECT_EQ(h.SceneName(), "Splash");
    h.RunGame(0.2f);
    h.world->RunFrame(splash_test::kFrame);
    EXPECT_EQ(h.SceneName(), "MyMainMenu_734");
    EXPECT_EQ(h.Dispatchers(), 1u) << "the dispatcher survives into the menu, still one";
    std::vector<ReaderXMLController*> readers;
    h.world->FindObjectsOfType(readers, true);
    EXPECT_EQ(readers.size(), 1u) << "the menu's loader makes no second reader";
    EXPECT_GE(ads::DispatcherLink::BannerRequests(), 1) << "the menu's loader asks for the banner";

    // Coming back to the first scene later in the run goes straight on to the menu.
    ASSERT_TRUE(h.world->LoadScene(0));
    // Two frames are about 0.03 s of game time, so the timed splash cannot have run a second time.
    h.world->RunFrame(splash_test::kFrame);
    h.world->RunFrame(splash_test::kFrame);
    EXPECT_EQ(h.SceneName(), "MyMainMenu_734");
}

TEST_F(SplashScenarioTest, ASecondLaunchSkipsTheConsentPanelAndTakesNineteenSeconds)
{
    {
        // The inner block destroys this harness before the next is built, since both write the
        // same process-wide state, such as the global input and the loader flags. The consent key
        // stays behind in the data folder.
        SplashHarness first(launch);
        ASSERT_TRUE(first.Launch());
        first.RunGame(0.5f);
        first.TapOn("AgreeButton");
    }
    SplashHarness h(launch);
    ASSERT_TRUE(h.Launch());
    h.world->RunFrame(splash_test::kFrame);
    EXPECT_FALSE(h.Shown("PrivacyPanel"));
    EXPECT_TRUE(h.Shown("StartImage"));
    // Together with the single frame before it this reaches about 18.87 s, and the next step about
    // 19.17 s, one on each side of the 19-second mark.
    h.RunGame(18.85f);
    EXPECT_EQ(h.SceneName(), "Splash");
    h.RunGame(0.3f);
    h.world->RunFrame(splash_test::kFrame);
    EXPECT_EQ(h.SceneName(), "MyMainMenu_734");
}

TEST_F(SplashScenarioTest, TheSplashPictureFadesInTurnsToTheGamePictureAndFadesOut)
{
    SplashHarness h(launch);
    // Stored before Launch, so the scene finds consent already given and starts the timed splash
    // without the panel.
    h.runtime.Store().SetInt(StartImagecontroller::kConsentKey, 1);
    ASSERT_TRUE(h.Launch());
    // Looks the object up on each call and does not check for null, so it may be used only while
    // the splash scene is loaded.
    auto opacity = [&] { return h.world->Find("StartImage")->GetComponent<host::Image>()->color.a; };
    auto picture = [&] { return h.world->Find("StartImage")->GetComponent<host::Image>()->sprite->Name(); };
    h.RunGame(2.0f);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    EXPECT_EQ(picture(), "PublisherPicture");
    h.RunGame(5.0f); // 7 s: faded out at 5 s, the game picture comes at 9 s
    EXPECT_FLOAT_EQ(opacity(), 0.0f);
    // 2 + 5 + 4 = 11 s, two seconds after the picture changes and well before the splash ends at
    // 19 s.
    h.RunGame(4.0f); // 11 s
    EXPECT_EQ(picture(), "GamePicture");
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
}

TEST_F(SplashScenarioTest, OfflineTheShippedCopyMakesTheDispatcherAndTheLevelListOnlyAsksForTheBanner)
{
    // Has to precede the harness, whose constructor copies the value into the platform settings.
    launch.reachability = host::Reachability::NotReachable;
    SplashHarness h(launch);
    h.runtime.Store().SetInt(StartImagecontroller::kConsentKey, 1);
    host::LogCapture log;
    ASSERT_TRUE(h.Launch());
    h.RunGame(0.5f);
    EXPECT_EQ(h.Dispatchers(), 1u) << "made right after the shipped copy";
    // Even the line for the local copy is missing, although the dispatcher shows that the copy was
    // read. Offline, these lines cannot serve as a sign of progress.
    EXPECT_TRUE(ChainLines(log).empty());
    h.RunGame(19.0f);
    h.world->RunFrame(splash_test::kFrame);
    ASSERT_EQ(h.SceneName(), "MyMainMenu_734");
    // The server is up and would answer, so zero hits mean that no request was made, not that one
    // failed.
    EXPECT_EQ(server.Hits("/account.xml"), 0);
    EXPECT_FALSE(h.Shown("PromoIconMain")) << "no finished configuration, no icons";

    // Taken once the menu is up, because the menu's own loader may already have asked for the
    // banner. The checks below count from here: one more for the level list, then a second for the
    // level scene.
    const int requestsBefore = ads::DispatcherLink::BannerRequests();
    for (const char* button : {"PlayButton", "SelectButton", "CareerButton", "HardTierButton"})
        ASSERT_TRUE(h.PressPastAds(button)) << button;
    h.world->RunFrame(splash_test::kFrame);
    ASSERT_TRUE(h.Shown("HardLevelsPanel"));
    EXPECT_EQ(ads::DispatcherLink::BannerRequests(), requestsBefore + 1);
    EXPECT_EQ(h.Dispatchers(), 1u);

    // A level scene starts with the banner requested.
    ASSERT_TRUE(h.world->LoadScene("MyStuntMobile"));
    h.world->RunFrame(splash_test::kFrame);
    ASSERT_EQ(h.SceneName(), "MyStuntMobile");
    EXPECT_EQ(ads::DispatcherLink::BannerRequests(), requestsBefore + 2);
}

TEST_F(SplashScenarioTest, AChainStoppedAtAFailedFetchLeavesTheDispatcherToTheFirstLevelList)
{
    // The local copy still names this address, so the chain asks for it and stops at the failure.
    server.Remove("/account.xml");
    SplashHarness h(launch);
    h.runtime.Store().SetInt(StartImagecontroller::kConsentKey, 1);
    ASSERT_TRUE(h.Launch());
    h.RunGame(19.5f);
    ASSERT_EQ(h.SceneName(), "MyMainMenu_734");
    // A single hit after 19.5 s shows that the failed fetch is not repeated while the splash runs.
    EXPECT_EQ(server.Hits("/account.xml"), 1);
    // Unlike the unreachable case, where the local copy alone is enough, a network that is
    // reachable but fails leaves the game without a dispatcher here.
    EXPECT_EQ(h.Dispatchers(), 0u);
    EXPECT_FALSE(h.Reader()->is_Available_adscallerobj);

    for (const char* button : {"PlayButton", "SelectButton", "CareerButton", "HardTierButton"})
        ASSERT_TRUE(h.PressPastAds(button)) << button;
    h.world->RunFrame(splash_test::kFrame);
    EXPECT_EQ(h.Dispatchers(), 1u) << "the level list made it";
    EXPECT_TRUE(h.Reader()->is_Available_adscallerobj);
    // Leaving and reopening the list goes through the step that made the dispatcher again, which
    // has to notice the existing one.
    ASSERT_TRUE(h.Press("HardBackButton"));
    ASSERT_TRUE(h.Press("HardTierButton"));
    h.world->RunFrame(splash_test::kFrame);
    EXPECT_EQ(h.Dispatchers(), 1u) << "never a second one";
}

TEST_F(SplashScenarioTest, TheImageCacheFillsAndTheMenuIconsTurn)
{
    SplashHarness h(launch);
    h.runtime.Store().SetInt(StartImagecontroller::kConsentKey, 1);
    ASSERT_TRUE(h.Launch());
    ASSERT_TRUE(
        h.RunUntil([&] { return h.Reader() && h.Reader()->icon_iterate && h.Reader()->fullinters_iterate; }));
    // The cached name is the image's name with a marker before the extension:
    // com.example.alpha.png is stored as com.example.alpha#icon.png, and a house image gets
    // %fulladd instead.
    for (const char* file :
         {"com.example.alpha#icon.png", "com.example.beta#icon.png", "com.example.house%fulladd.png"})
        EXPECT_TRUE(std::filesystem::exists(h.DataDir() / file)) << file;
    // The document's tier token "no" turns every network on, "admob" included; the icons turn only
    // then. The performance check that applies it runs beside the dispatcher, so here it is set as
    // that check sets it.
    h.Reader()->Check_AB = true;
    h.Reader()->Check_AP = true;
    h.RunGame(19.5f);
    ASSERT_EQ(h.SceneName(), "MyMainMenu_734");

    // A missing object, a disabled image or an absent sprite gives red 0. That would enter the set
    // below and fail the comparison, so a blank icon cannot pass unnoticed.
    auto colour = [&](const std::string& name)
    {
        const host::GameObject* object = h.world->Find(name);
        const host::Image* image = object ? object->GetComponent<host::Image>() : nullptr;
        if (image == nullptr || !image->Enabled() || !image->sprite)
            return host::Rgba8{0, 0, 0, 0};
        return image->sprite->GetPixel(0, 0);
    };
    std::set<std::uint8_t> shownReds;
    // 40 samples half a second apart cover 20 s of real time. Red alone tells the icons apart, 200
    // against 40.
    for (int i = 0; i < 40; ++i)
    {
        h.RunReal(0.5f);
        ASSERT_TRUE(h.Shown("PromoIconMain"));
        shownReds.insert(colour("PromoIconMain").r);
    }
    EXPECT_EQ(shownReds, (std::set<std::uint8_t>{kIconA.r, kIconB.r})) << "both promoted apps came round";
    EXPECT_EQ(server.Hits("/img/com.example.alpha.png"), 1) << "shown from the cache, downloaded once";
}

TEST_F(SplashScenarioTest, TheHouseInterstitialCoversTheMenuUntilTheBackKey)
{
    SplashHarness h(launch);
    h.runtime.Store().SetInt(StartImagecontroller::kConsentKey, 1);
    ASSERT_TRUE(h.Launch());
    ASSERT_TRUE(h.RunUntil([&] { return h.Reader() && h.Reader()->fullinters_firstload; }));
    h.RunGame(19.5f);
    ASSERT_EQ(h.SceneName(), "MyMainMenu_734");
    h.CloseAdCard(); // the start interstitial, if it is still up

    // No network has an interstitial ready: the dispatcher's fallback opens the house one on top.
    const int requestsBefore = ads::DispatcherLink::BannerRequests();
    // Loaded additively, so the menu stays alive underneath and the test can check whether presses
    // reach it.
    ASSERT_TRUE(h.world->LoadScene(FullScreen_IntersController::kSceneName, host::LoadSceneMode::Additive));
    h.RunGame(0.2f);
    ASSERT_NE(FullScreen_IntersController::Open(), nullptr);
    EXPECT_EQ(h.world->Find("HouseAdImage")->GetComponent<host::Image>()->sprite->GetPixel(0, 0), kHouse);
    // Taps the place where the button lies, so whatever is on top there receives it.
    h.TapOn("PlayButton");
    EXPECT_TRUE(h.Shown("MainPanel")) << "the menu beneath took no press";
    ASSERT_FALSE(h.runtime.App().OpenedLinks().empty()) << "the tap reached the house picture";
    // The package in the link is the image's file name without its extension:
    // com.example.house.png leads to com.example.house.
    EXPECT_EQ(h.runtime.App().OpenedLinks().back(), "market://details?id=com.example.house");

    h.BackKey();
    EXPECT_EQ(FullScreen_IntersController::Open(), nullptr);
    // Counted from before the house scene was opened, so opening and closing it together cost
    // exactly one request.
    EXPECT_EQ(ads::DispatcherLink::BannerRequests(), requestsBefore + 1);
    h.TapOn("PlayButton");
    EXPECT_FALSE(h.Shown("MainPanel")) << "the menu takes presses again";
}

TEST_F(SplashScenarioTest, ADevelopmentOriginFetchesTheWholeChainFromThePublishersServer)
{
    // The documents name the publisher's real hosts; the origin sends every request to the local
    // server instead, which serves the same paths.
    reader_test::WriteText(folder.path() / "streaming" / "Data.xml",
                           Encipher(Document({{{"AO_UR", "https://ads.publisher.invalid/account.xml"},
                                               {"GO_UR", "https://ads.publisher.invalid/game.xml"}}})));
    // Images and documents use different host names, so the origin has to redirect both. Names
    // under .invalid never resolve, so a request that was not redirected would fail.
    server.Serve(
        "/game.xml",
        Encipher(Document({{{"CheckAdIcon", "true"},
                            {"PakgeA", "https://cdn.publisher.invalid/img/com.example.alpha.png"},
                            {"FULAdB", "https://cdn.publisher.invalid/img/com.example.house.png"}}})));
    // The origin is process-wide. A destructor puts it back even when an ASSERT leaves the test
    // early, and since this object is declared before the harness, it does so after the harness is
    // gone.
    struct OriginReset
    {
        ~OriginReset() { (void)ads::SetAdOrigin(""); }
    } reset;
    ASSERT_TRUE(ads::SetAdOrigin(server.Url("")));
    SplashHarness h(launch);
    host::LogCapture log;
    ASSERT_TRUE(h.Launch());
    ASSERT_TRUE(
        h.RunUntil([&] { return h.Reader() && h.Reader()->icon_iterate && h.Reader()->fullinters_iterate; }));
    EXPECT_EQ(ChainLines(log),
              (std::vector<std::string>{"localcomplete", "Accountcomplete", "globalcomplete"}));
    EXPECT_EQ(server.Hits("/img/com.example.alpha.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(h.DataDir() / "com.example.house%fulladd.png"));
    EXPECT_EQ(h.Reader()->Iconlist.front(), "https://cdn.publisher.invalid/img/com.example.alpha.png")
        << "the configuration keeps the real addresses";
}

} // namespace
