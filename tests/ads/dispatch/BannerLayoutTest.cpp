// The top banner strip leaves the level's play controls free on the screen shapes we lay out for.
#include "dispatch/DispatchHarness.h"

#include "scenes/LevelHud.h"

#include "host/ui/Image.h"
#include "host/ui/UiRect.h"

namespace dispatch_test
{
namespace
{
using ads::AdSlot;

// Checks that the top banner covers none of the play controls on four screen sizes. The HUD is
// built and the banner turned on once; then each control's rectangle is computed for each size and
// tested against the strip. The overlap test is strict, so rectangles that merely share an edge,
// such as one ending at 50 and one starting at 50, count as free.
bool Overlap(const host::Rect& a, const host::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Depth first, with the object itself included; only objects with both a rectangle and an image
// count, so plain containers are skipped but still searched.
void CollectControls(const host::GameObject& object, std::vector<const host::GameObject*>& out)
{
    if (object.GetComponent<host::UiRect>() != nullptr && object.GetComponent<host::Image>() != nullptr)
        out.push_back(&object);
    for (const host::GameObject* child : object.Children())
        CollectControls(*child, out);
}

TEST(BannerLayout, TopStripLeavesThePlayControlsFree)
{
    ads::SimulatedAdSettings settings = Fill(1.0f);
    DispatchHarness h(settings);
    h.reader->FB_BannerId = "fb-banner";
    scenes::BuildLevelHud(*h.world);
    host::GameObject* play = h.world->Find("PlayPanel", true);
    ASSERT_NE(play, nullptr);
    play->SetActive(true);
    h.CreateDispatcher(); // turns the banner on
    h.Frames(3);
    ASSERT_TRUE(h.Network("fb").Displayed(AdSlot::Banner));
    const host::GameObject* strip = h.networks->Screen().Strip(h.Network("fb"), AdSlot::Banner);
    ASSERT_NE(strip, nullptr);
    std::vector<const host::GameObject*> controls;
    CollectControls(*play, controls);
    // Without this check an empty list would let the loop below pass without comparing anything.
    ASSERT_GE(controls.size(), 8u) << "pause button and the seven driving controls";
    for (const host::Vector2 screen : {host::Vector2{1280.0f, 720.0f}, host::Vector2{960.0f, 720.0f},
                                       host::Vector2{2400.0f, 1080.0f}, host::Vector2{1920.0f, 1080.0f}})
    {
        const host::Rect banner = strip->GetComponent<host::UiRect>()->ScreenRect(screen);
        // The strip scales with screen height alone: 50 at 720 and 75 at 1080, whatever the width.
        EXPECT_NEAR(banner.height, 50.0f * screen.y / 720.0f, 0.5f);
        EXPECT_NEAR(banner.y + banner.height, screen.y, 0.5f) << "at the top edge";
        for (const host::GameObject* control : controls)
            EXPECT_FALSE(Overlap(banner, control->GetComponent<host::UiRect>()->ScreenRect(screen)))
                << control->Name() << " on " << screen.x << "x" << screen.y;
    }
}

} // namespace
} // namespace dispatch_test
