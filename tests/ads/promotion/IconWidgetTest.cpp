// The cross-promotion icon widget on a canvas, built by the game's own builder, over icons already in
// the cache: what it shows, how it turns on real time, when it hides, the close button and the tap.
#include "PromotionTestSupport.h"

#include "ads/promotion/AdIcon_Shower.h"
#include "scenes/AdScenes.h"

#include "host/platform/AppServices.h"
#include "host/render/Texture.h"
#include "host/ui/Image.h"
#include "host/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace
{
using promotion_test::PngBytes;
using promotion_test::PromotionHarness;

const host::Rgba8 kIconColours[] = {{220, 30, 30, 255}, {30, 220, 30, 255}, {30, 30, 220, 255}};

class IconWidgetTest : public ::testing::Test
{
protected:
    IconWidgetTest() : harness(Offline())
    {
        harness.ShipLocalDocument({{}});
        reader = &harness.CreateReader();
        EXPECT_TRUE(harness.RunUntilDone([this] { return reader->is_Available_adscallerobj; }));
        // A finished configuration with cross-promotion on and every icon cached.
        reader->is_ParsingDone = true;
        reader->checkAdIcon = true;
        reader->Check_AB = true;
        reader->icon_firstload = true;
        reader->icon_iterate = true;
        UseIcons(2);
        canvas = &host::MakeCanvas(harness.World(), "Canvas", 0);
        panel = &host::MakePanel(*canvas, "Panel", false);
    }

    static reader_test::HarnessOptions Offline()
    {
        reader_test::HarnessOptions options = PromotionHarness::Android();
        options.reachability = host::Reachability::NotReachable;
        return options;
    }

    // The first count icons, cached; addresses on a server that is not there (nothing is fetched).
    void UseIcons(int count)
    {
        reader->Iconlist.clear();
        for (int i = 0; i < count; ++i)
        {
            const std::string package = "com.example.icon" + std::to_string(i);
            reader_test::WriteText(harness.DataDir() / (package + "#icon.png"),
                                   PngBytes(4, 4, kIconColours[i]));
            reader->Iconlist.push_back("http://127.0.0.1:9/icons/" + package + ".png");
        }
    }

    // Builds the widget on the (hidden) panel and shows the panel, as opening a menu panel does.
    host::GameObject& ShowWidget(bool closable)
    {
        host::UiPlace place;
        place.size = {120.0f, 120.0f};
        host::GameObject& widget = scenes::AddPromotionIcon(*panel, "Icon", place, closable);
        panel->SetActive(true);
        return widget;
    }

    // Index of the icon colour on object's image, -1 when it shows nothing.
    static int Shown(const host::GameObject* object)
    {
        const host::Image* image = object ? object->GetComponent<host::Image>() : nullptr;
        if (image == nullptr || !image->Enabled() || !object->ActiveInHierarchy() || !image->sprite)
            return -1;
        for (int i = 0; i < 3; ++i)
            if (image->sprite->GetPixel(0, 0) == kIconColours[i])
                return i;
        return -2;
    }

    void RunReal(float seconds) { harness.World().RunFor(seconds); }

    PromotionHarness harness;
    ReaderXMLController* reader = nullptr;
    host::GameObject* canvas = nullptr;
    host::GameObject* panel = nullptr;
};

TEST_F(IconWidgetTest, ThePreviewTakesOverEveryCycleOnRealTimeWhileTheGameIsPaused)
{
    host::GameObject& widget = ShowWidget(false);
    host::GameObject* preview = widget.FindChild("IconPreview");
    ASSERT_NE(preview, nullptr);
    harness.World().SetTimeScale(0.0f); // a paused game: the icons go on turning

    RunReal(0.5f);
    const int first = Shown(&widget);
    ASSERT_GE(first, 0);
    EXPECT_FALSE(preview->ActiveSelf());

    // First cycle: the preview is the shown icon itself; the next one is drawn at 5.8 s, appears
    // 3 s later and becomes the shown icon 1.8 s after that.
    RunReal(8.5f); // 9.0 s
    ASSERT_TRUE(preview->ActiveSelf());
    const int next = Shown(preview);
    EXPECT_NE(next, first) << "with two icons the draw finds the other one";
    EXPECT_EQ(Shown(&widget), first);
    RunReal(2.0f); // 11.0 s
    EXPECT_EQ(Shown(&widget), next);
    RunReal(1.0f); // 12.0 s: the next preview has been drawn and waits hidden
    EXPECT_FALSE(preview->ActiveSelf());
    EXPECT_EQ(Shown(&widget), next);
}

TEST_F(IconWidgetTest, OneIconKeepsShowingThatApp)
{
    UseIcons(1);
    host::GameObject& widget = ShowWidget(false);
    for (int step = 0; step < 8; ++step)
    {
        RunReal(2.5f);
        EXPECT_EQ(Shown(&widget), 0) << step;
    }
}

TEST_F(IconWidgetTest, WhenTheWidgetHidesOrStaysStill)
{
    struct Case
    {
        const char* what;
        std::function<void(ReaderXMLController&)> setUp;
        bool closable;
        bool visible;  // the widget stays active
        bool rotating; // a preview ever appears
    };
    const Case cases[] = {
        {"everything on", [](ReaderXMLController&) {}, true, true, true},
        {"Check_AB off, closable", [](ReaderXMLController& r) { r.Check_AB = false; }, true, false, false},
        {"Check_AB off, no close button: a still icon", [](ReaderXMLController& r) { r.Check_AB = false; },
         false, true, false},
        {"configuration not finished", [](ReaderXMLController& r) { r.is_ParsingDone = false; }, false, false,
         false},
        {"cross-promotion off", [](ReaderXMLController& r) { r.checkAdIcon = false; }, false, false, false},
        {"all ads off", [](ReaderXMLController& r) { r.Check_AllOff = true; }, false, false, false},
        {"no icon listed", [](ReaderXMLController& r) { r.Iconlist.clear(); }, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        reader->is_ParsingDone = true;
        reader->checkAdIcon = true;
        reader->Check_AB = true;
        reader->Check_AllOff = false;
        UseIcons(2);
        c.setUp(*reader);
        host::GameObject& widget = ShowWidget(c.closable);
        bool previewSeen = false;
        for (int i = 0; i < 40; ++i)
        {
            RunReal(0.5f);
            previewSeen = previewSeen || Shown(widget.FindChild("IconPreview")) >= 0;
        }
        EXPECT_EQ(widget.ActiveSelf(), c.visible);
        if (c.visible)
        {
            EXPECT_GE(Shown(&widget), 0);
        }
        EXPECT_EQ(previewSeen, c.rotating);
        harness.World().Destroy(&widget);
        panel->SetActive(false);
        harness.World().RunFrame(1.0f / 60.0f);
    }
}

TEST_F(IconWidgetTest, NothingCachedYetShowsNothing)
{
    reader->icon_firstload = false;
    reader->icon_iterate = false;
    host::GameObject& widget = ShowWidget(false);
    RunReal(10.0f);
    EXPECT_EQ(Shown(&widget), -1);
}

TEST_F(IconWidgetTest, AnIconThatCannotBeLoadedHidesTheWidget)
{
    std::filesystem::remove(harness.DataDir() / "com.example.icon0#icon.png");
    std::filesystem::remove(harness.DataDir() / "com.example.icon1#icon.png");
    host::LogCapture log;
    host::GameObject& widget = ShowWidget(false);
    ASSERT_TRUE(harness.RunUntilDone([&] { return !widget.ActiveSelf(); }));
    EXPECT_TRUE(log.Contains(AdIcon_Shower::kLoadFailed));
}

TEST_F(IconWidgetTest, TheCloseButtonHidesTheWidgetForTenSecondsOfGameTime)
{
    host::GameObject& widget = ShowWidget(true);
    RunReal(1.0f);
    harness.World().SetTimeScale(0.0f);
    ASSERT_TRUE(host::UiSystem::PressButton(harness.World(), AdIcon_Shower::kCrossName));
    EXPECT_FALSE(widget.ActiveSelf());
    RunReal(30.0f);
    EXPECT_FALSE(widget.ActiveSelf()) << "paused: no game time has passed";
    harness.World().SetTimeScale(1.0f);
    RunReal(9.8f);
    EXPECT_FALSE(widget.ActiveSelf());
    RunReal(0.4f);
    EXPECT_TRUE(widget.ActiveSelf());
    RunReal(0.5f);
    EXPECT_GE(Shown(&widget), 0) << "shown again, it starts over";
}

TEST_F(IconWidgetTest, ATapOpensTheStorePageOfTheAppShown)
{
    UseIcons(1);
    ShowWidget(false);
    RunReal(0.5f);
    ASSERT_TRUE(host::UiSystem::PressButton(harness.World(), "Icon"));
    ASSERT_FALSE(harness.Runtime().App().OpenedLinks().empty());
    EXPECT_EQ(harness.Runtime().App().OpenedLinks().back(), "market://details?id=com.example.icon0");
}

} // namespace
