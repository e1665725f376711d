// The house interstitial scene on top of a scene with a button under it: what it shows, what it
// takes from the scene beneath, how it closes, and that a scene load in the same frame, or a second
// load, leaves exactly one interstitial open.
#include "PromotionTestSupport.h"

#include "ads/DispatcherLink.h"
#include "ads/promotion/FullScreen_IntersController.h"
#include "scenes/AdScenes.h"
#include "scenes/UiBuilders.h"

#include "host/core/Scene.h"
#include "host/platform/AppServices.h"
#include "host/render/Texture.h"
#include "host/ui/Image.h"
#include "host/ui/KeyCode.h"

#include <gtest/gtest.h>

namespace
{
using promotion_test::PngBytes;
using promotion_test::PromotionHarness;

// Drives the house interstitial through a real world and scene catalogue instead of calling its
// controller. The fixture is offline, poses as a finished configuration, puts the picture in the
// cache and loads a scene with one large button. A test then requests the additive load, runs
// frames, and judges by where presses land, which objects and scenes remain and how often the
// banner was asked for. Loads and input take effect as frames run, so a check made without frames
// in between would see the old state.
const host::Rgba8 kHouseColour{240, 160, 20, 255};
const host::Vector2 kScreenCentre{640.0f, 360.0f};

class HouseInterstitialTest : public ::testing::Test
{
protected:
    HouseInterstitialTest() : harness(Offline())
    {
        // Both scenes use the same builder, so underPresses counts presses on the button of
        // whichever one is loaded.
        for (const char* name : {"Under", "Other"})
            catalogue.Add(name, name[0] == 'U' ? 0 : 1, [this](host::World& world) { BuildUnder(world); });
        catalogue.Add(FullScreen_IntersController::kSceneName, 5, &scenes::BuildHouseInterstitialScene);
        harness.World().SetCatalogue(&catalogue);
        harness.ShipLocalDocument({{}});
        reader = &harness.CreateReader();
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor.
        // A failure here is recorded, but the set-up goes on.
        EXPECT_TRUE(harness.RunUntilDone([this] { return reader->is_Available_adscallerobj; }));
        // Set by hand in place of a real configuration and cache fill. fullinters_firstload is the
        // flag a fill raises once its first house image is stored.
        reader->is_ParsingDone = true;
        reader->checkAdIcon = true;
        reader->fullinters_firstload = true;
        reader_test::WriteText(harness.DataDir() / "com.example.house%fulladd.png",
                               PngBytes(16, 9, kHouseColour));
        // The last part of the address ties everything together: com.example.house.png gives the
        // cache file com.example.house%fulladd.png written above and the package id in the store
        // link.
        reader->FullInst_list = {"http://127.0.0.1:9/full/com.example.house.png"};
        ads::DispatcherLink::Install([this] { ++bannerRequests; });
        EXPECT_TRUE(harness.World().LoadSceneNow("Under"));
    }
    // The installed callback captures this fixture, so it has to go before the members do;
    // otherwise a later banner request would write to a destroyed counter.
    ~HouseInterstitialTest() override { ads::DispatcherLink::Clear(); }

    static reader_test::HarnessOptions Offline()
    {
        reader_test::HarnessOptions options = PromotionHarness::Android();
        options.reachability = host::Reachability::NotReachable;
        return options;
    }

    // A scene whose whole middle is one button.
    void BuildUnder(host::World& world)
    {
        host::GameObject& canvas = host::MakeCanvas(world, "UnderCanvas", 0);
        host::UiPlace place;
        place.size = {1200.0f, 680.0f};
        scenes::MakeButton(canvas, "UnderButton", "under", place, [this] { ++underPresses; });
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            harness.World().RunFrame(1.0f / 60.0f);
    }
    void OpenHouse()
    {
        // Requests the load without running a frame, which lets a test add a second load in the
        // same frame. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(harness.World().LoadScene(FullScreen_IntersController::kSceneName,
                                              host::LoadSceneMode::Additive));
    }
    void Tap(host::Vector2 point)
    {
        harness.ui.QueuePress(point);
        Frames(1);
    }
    void BackKey()
    {
        // The key stays down for one whole frame so that the controller can see it. The two frames
        // after the release leave room for the scene to unload before the caller looks.
        harness.input.PressKey(host::KeyCode::Escape);
        Frames(1);
        harness.input.ReleaseKey(host::KeyCode::Escape);
        Frames(2);
    }
    std::size_t OpenCount()
    {
        // Counts the controllers in the world, because Open() gives a single pointer and could not
        // reveal a second one.
        std::vector<FullScreen_IntersController*> found;
        harness.World().FindObjectsOfType(found, true);
        return found.size();
    }
    int ShownHouseImage()
    {
        FullScreen_IntersController* open = FullScreen_IntersController::Open();
        const host::Image* image = open ? open->GetGameObject().GetComponent<host::Image>() : nullptr;
        // 0 means nothing visible, 1 the cached picture, and -1 a visible sprite of another
        // colour. One pixel is enough because the test picture has a single colour.
        if (image == nullptr || !image->Enabled() || !image->sprite ||
            !open->GetGameObject().ActiveInHierarchy())
            return 0;
        return image->sprite->GetPixel(0, 0) == kHouseColour ? 1 : -1;
    }

    PromotionHarness harness;
    host::SceneCatalogue catalogue;
    ReaderXMLController* reader = nullptr;
    int underPresses = 0;
    int bannerRequests = 0;
};

TEST_F(HouseInterstitialTest, ShowsTheCachedImageAboveTheSceneAndTakesItsPresses)
{
    Tap(kScreenCentre);
    ASSERT_EQ(underPresses, 1) << "the scene's button works before";
    OpenHouse();
    Frames(3);
    ASSERT_EQ(ShownHouseImage(), 1);
    Tap(kScreenCentre);
    EXPECT_EQ(underPresses, 1) << "the interstitial takes the press";
    ASSERT_FALSE(harness.Runtime().App().OpenedLinks().empty());
    EXPECT_EQ(harness.Runtime().App().OpenedLinks().back(), "market://details?id=com.example.house");
    Tap({20.0f, 20.0f}); // the shade around the picture
    EXPECT_EQ(underPresses, 1);
}

TEST_F(HouseInterstitialTest, TheBackKeyClosesItAndAsksForTheBannerAgain)
{
    OpenHouse();
    Frames(3);
    ASSERT_NE(FullScreen_IntersController::Open(), nullptr);
    BackKey();
    EXPECT_EQ(FullScreen_IntersController::Open(), nullptr);
    // Open() could already be null while the object or its empty scene lingered, so all three are
    // checked separately.
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_EQ(harness.World().FindScene(FullScreen_IntersController::kSceneName), nullptr);
    EXPECT_EQ(bannerRequests, 1);
    Tap(kScreenCentre);
    EXPECT_EQ(underPresses, 1) << "the scene beneath takes presses again";
}

TEST_F(HouseInterstitialTest, TheCloseButtonClosesItToo)
{
    OpenHouse();
    Frames(3);
    ASSERT_TRUE(host::UiSystem::PressButton(harness.World(), "HouseAdClose"));
    Frames(1);
    EXPECT_EQ(FullScreen_IntersController::Open(), nullptr);
    EXPECT_EQ(bannerRequests, 1);
}

TEST_F(HouseInterstitialTest, ItUnloadsAtOnceWhenItHasNothingToShow)
{
    const struct
    {
        const char* what;
        std::function<void(ReaderXMLController&)> setUp;
    } cases[] = {
        {"configuration not finished", [](ReaderXMLController& r) { r.is_ParsingDone = false; }},
        {"cross-promotion off", [](ReaderXMLController& r) { r.checkAdIcon = false; }},
        {"all ads off", [](ReaderXMLController& r) { r.Check_AllOff = true; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case switches one flag, so the flags are put back first and a case cannot pass
        // because of the one before it.
        reader->is_ParsingDone = true;
        reader->checkAdIcon = true;
        reader->Check_AllOff = false;
        c.setUp(*reader);
        OpenHouse();
        Frames(2);
        EXPECT_EQ(OpenCount(), 0u);
        EXPECT_EQ(harness.World().FindScene(FullScreen_IntersController::kSceneName), nullptr);
        Tap(kScreenCentre);
    }
    // One tap per case, three cases: each tap reached the button, so no case left anything lying
    // over the scene.
    EXPECT_EQ(underPresses, 3);
    EXPECT_EQ(bannerRequests, 0) << "the banner comes back only when a shown interstitial closes";
}

TEST_F(HouseInterstitialTest, ASceneLoadInTheSameFrameLeavesItOpenOnTopOfTheNewScene)
{
    // Home, restart and next call the placement and then load a scene in one frame.
    OpenHouse();
    // Requested after the interstitial and replacing the scene beneath. If it simply cleared
    // everything, it would take the interstitial along.
    ASSERT_TRUE(harness.World().LoadScene("Other"));
    Frames(3);
    EXPECT_EQ(harness.World().ActiveScene()->name, "Other");
    ASSERT_NE(FullScreen_IntersController::Open(), nullptr);
    EXPECT_EQ(ShownHouseImage(), 1);
    Tap(kScreenCentre);
    EXPECT_EQ(underPresses, 0) << "the new scene's button lies beneath it";
    BackKey();
    EXPECT_EQ(OpenCount(), 0u);
    Tap(kScreenCentre);
    EXPECT_EQ(underPresses, 1);
}

TEST_F(HouseInterstitialTest, ASecondLoadWhileOneIsOpenDoesNotStack)
{
    OpenHouse();
    Frames(2);
    // The request itself is accepted, as OpenHouse asserts, so the duplicate has to be dropped
    // after that, together with its scene.
    OpenHouse();
    Frames(2);
    EXPECT_EQ(OpenCount(), 1u);
    BackKey();
    EXPECT_EQ(OpenCount(), 0u);
    // One close, one request: the dropped duplicate must not ask for the banner as well.
    EXPECT_EQ(bannerRequests, 1);
    EXPECT_TRUE(harness.World().LoadedScenes().size() == 1u) << "no empty interstitial scene is left";
}

TEST_F(HouseInterstitialTest, AnImageThatCannotBeLoadedIsHiddenAndTheBackKeyStillCloses)
{
    // fullinters_firstload stays true, so the controller still expects a picture and runs into the
    // missing file. The address has no server behind it that could supply another.
    std::filesystem::remove(harness.DataDir() / "com.example.house%fulladd.png");
    // Installed before the load so that the failure message cannot be missed.
    host::LogCapture log;
    OpenHouse();
    ASSERT_TRUE(harness.RunUntilDone([&] { return log.Contains(FullScreen_IntersController::kLoadFailed); }));
    Frames(1);
    EXPECT_EQ(ShownHouseImage(), 0);
    BackKey();
    EXPECT_EQ(OpenCount(), 0u);
}

} // namespace
