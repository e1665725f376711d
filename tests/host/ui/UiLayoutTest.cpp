/*
 * Checks the path from anchors to pixels to input. Canvas scale and UiRect anchors give a
 * rectangle, UiSystem uses such rectangles to find the object under a point, and a press goes from
 * there to a Button. Most of these tests use a fixture with a 1280 x 720 reference canvas on a
 * 1920 x 1080 screen, so reference lengths grow by 1.5. Image fill and the on-screen joystick have
 * tests with a world of their own.
 */
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/OnScreenJoystick.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using host::Rect;
using host::Vector2;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST(Canvas, ScaleFollowsWidthHeightOrBetween)
{
    host::World world;
    auto& canvas = world.CreateObject("canvas").AddComponent<host::Canvas>();
    canvas.referenceResolution = {800, 600};
    struct Case
    {
        Vector2 screen;
        float match;
        float scale;
    };
    // For 1600 x 600 against 800 x 600 the width ratio is 2 and the height ratio 1. Match 0 takes
    // the width, match 1 the height, and 0.5 gives the square root of 2, the geometric mean, where
    // a plain average would give 1.5.
    for (const Case c : {Case{{1600, 1200}, 0.5f, 2.0f}, Case{{1600, 600}, 0.0f, 2.0f},
                         Case{{1600, 600}, 1.0f, 1.0f}, Case{{1600, 600}, 0.5f, 1.41421356f}})
    {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// A canvas with a full-size panel, ready for widgets. The system is registered with the world, so
// RunFrame also drives the UI.
struct Hud : testing::Test
{
    Hud()
    {
        host::GameObject& root = world.CreateObject("canvas");
        canvas = &root.AddComponent<host::Canvas>();
        canvas->referenceResolution = {1280, 720};
        ui.SetScreenSize({1920, 1080}); // scale 1.5
        world.AddSystem(&ui);
        panel = &world.CreateObject("play panel", &root);
        panel->AddComponent<host::UiRect>().Stretch();
    }
    // ui is declared after world and is therefore destroyed first. Removing it here keeps the
    // world from being left with a pointer to a system that is gone.
    ~Hud() override { world.RemoveSystem(&ui); }

    host::GameObject& Widget(const char* name, host::GameObject* parent, Vector2 anchor, Vector2 position,
                             Vector2 size)
    {
        host::GameObject& object = world.CreateObject(name, parent);
        auto& rect = object.AddComponent<host::UiRect>();
        // With both anchors on one point the parent's size adds nothing, so sizeDelta is the
        // widget's full size in reference pixels.
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        object.AddComponent<host::Image>();
        return object;
    }

    host::World world;
    host::UiSystem ui;
    host::Canvas* canvas = nullptr;
    host::GameObject* panel = nullptr;
};

TEST_F(Hud, RectsFollowAnchorsPivotAndTheCanvasScale)
{
    // The pause button, 100 x 100 reference pixels, its centre 80 in from the top-right corner.
    host::GameObject& pause = Widget("pause", panel, {1, 1}, {-80, -80}, {100, 100});
    const auto& rect = *pause.GetComponent<host::UiRect>();
    // The anchor is the corner (1280, 720), the centre lies at (1200, 640), and taking off half of
    // 100 gives (1150, 590). y grows upwards here. The screen rectangle is the same one times 1.5.
    ExpectRect(rect.RectInCanvas(ui.ScreenSize()), {1150, 590, 100, 100}, "canvas");
    ExpectRect(rect.ScreenRect(ui.ScreenSize()), {1725, 885, 150, 150}, "screen");

    // A bar stretched along the bottom of its parent, 20 in from each side, 40 high.
    host::GameObject& bar = world.CreateObject("bar", &pause);
    auto& stretch = bar.AddComponent<host::UiRect>();
    // The anchors span the parent's bottom edge, so the width is 100 - 40 = 60 and the left side
    // is 1150 + 20 = 1170. The pivot's y of 0 puts the bottom on the parent's, at 590.
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 0};
    stretch.pivot = {0.5f, 0};
    stretch.sizeDelta = {-40, 40};
    ExpectRect(stretch.RectInCanvas(ui.ScreenSize()), {1170, 590, 60, 40}, "stretched child");

    host::GameObject& plain = world.CreateObject("no rect", &pause);
    (void)plain;
    ExpectRect(panel->GetComponent<host::UiRect>()->RectInCanvas(ui.ScreenSize()), {0, 0, 1280, 720},
               "panel");
}

TEST_F(Hud, TheTopmostRectUnderThePointWins)
{
    host::GameObject& back = Widget("back", panel, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // On screen this covers x from 960 to 1260, so the centre point used below lies exactly on its
    // left edge. The test therefore also needs that edge to count as inside.
    host::GameObject& front = Widget("front", panel, {0.5f, 0.5f}, {100, 0}, {200, 200});
    const Vector2 centre{960, 540};
    EXPECT_EQ(ui.HitTest(world, centre), &front) << "drawn later, on top";
    // x is 710, inside the back picture, which spans 660 to 1260, but left of the front one.
    EXPECT_EQ(ui.HitTest(world, {960 - 250, 540}), &back);
    EXPECT_EQ(ui.HitTest(world, {10, 10}), nullptr);

    front.GetComponent<host::Image>()->raycastTarget = false;
    EXPECT_EQ(ui.HitTest(world, centre), &back) << "a picture that takes no presses lets them through";
    front.GetComponent<host::Image>()->raycastTarget = true;
    front.SetActive(false);
    EXPECT_EQ(ui.HitTest(world, centre), &back);
    // Shown again because the last check of this test expects the front picture to be hit.
    front.SetActive(true);

    // A canvas with a higher sorting order covers the first one.
    host::GameObject& popupRoot = world.CreateObject("popup canvas");
    popupRoot.AddComponent<host::Canvas>().sortingOrder = 10;
    host::GameObject& popup = Widget("popup", &popupRoot, {0.5f, 0.5f}, {0, 0}, {50, 50});
    EXPECT_EQ(ui.HitTest(world, centre), &popup);
    // Sorting order 20 now beats the popup's 10, so a change made after both canvases exist must
    // still take effect.
    canvas->sortingOrder = 20;
    EXPECT_EQ(ui.HitTest(world, centre), &front);
}

TEST_F(Hud, APressAtAPointReachesTheButtonAboveTheHitPicture)
{
    host::GameObject& buttonObject = Widget("Next", panel, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& button = buttonObject.AddComponent<host::Button>();
    int presses = 0;
    button.onClick.AddListener([&] { ++presses; });
    // The label fills the button and, as its child, is drawn over it. The hit is thus an object
    // without a Button, and the press has to climb to the parent.
    host::GameObject& label = world.CreateObject("label", &buttonObject);
    label.AddComponent<host::UiRect>().Stretch();
    label.AddComponent<host::Text>().text = "Next";

    EXPECT_TRUE(ui.PressAt(world, {960, 540})) << "the label is hit, its parent's button pressed";
    EXPECT_EQ(presses, 1);
    ui.QueuePress({960, 540});
    // This point lies outside the button, which covers x 735 to 1185, so the frame below adds one
    // press and not two.
    ui.QueuePress({5, 5});
    EXPECT_EQ(presses, 1) << "queued presses wait for the frame";
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(presses, 2);
    button.interactable = false;
    EXPECT_FALSE(ui.PressAt(world, {960, 540}));
}

TEST(Image, FillIsClampedAndAMaterialIsMadeWhenAsked)
{
    host::World world;
    auto& image = world.CreateObject("shine").AddComponent<host::Image>();
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    // Setting the fill has not created a material; the GetMaterial call on the next line does.
    EXPECT_EQ(image.material, nullptr);
    image.GetMaterial().SetFloat("shineWidth", 0.2f);
    ASSERT_NE(image.material, nullptr);
    EXPECT_FLOAT_EQ(image.material->GetFloat("shineWidth"), 0.2f);
}

TEST(OnScreenJoystick, FeedsTheNamedAxesOfTheInstalledRig)
{
    host::World world;
    host::InputRig rig;
    world.AddSystem(&rig);
    // The joystick writes to the installed rig, which is a local here. It has to be uninstalled
    // before the test returns, or the global input would point to a dead object.
    host::SetInput(&rig);
    auto& stick = world.CreateObject("look stick").AddComponent<host::OnScreenJoystick>();
    stick.xAxisName = "Joystick Look X";
    stick.yAxisName = "Joystick Look Y";
    // The length of (3, 4) is 5, so the stick is scaled back to length 1 and keeps its direction:
    // (0.6, 0.8).
    stick.SetAxis({3, 4}); // pushed past the rim
    EXPECT_NEAR(stick.Axis().x, 0.6f, 1e-6f);
    EXPECT_NEAR(stick.Axis().y, 0.8f, 1e-6f);
    world.RunFrame(1.0f / 60);
    EXPECT_NEAR(rig.GetAxis("Joystick Look X"), 0.6f, 1e-6f);
    EXPECT_NEAR(rig.GetAxis("Joystick Look Y"), 0.8f, 1e-6f);

    stick.GetGameObject().SetActive(false); // the stick is hidden: it lets go
    world.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(rig.GetAxis("Joystick Look X"), 0.0f);
    host::SetInput(nullptr);
    world.RemoveSystem(&rig);
}

} // namespace
