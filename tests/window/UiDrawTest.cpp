// The UI as it would be drawn, read from the draw list without a GPU: text placement, colours of rich
// text runs, what paints and in what order, and the pointer layer driving the on-screen controls.

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/FontAtlas.h"
#include "host/ui/draw/InputFeed.h"
#include "host/ui/draw/OnScreenControls.h"
#include "host/ui/draw/PointerRouter.h"
#include "host/ui/draw/TextLayout.h"
#include "host/ui/draw/UiDrawSystem.h"
#include "host/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using host::Color;
using host::Rect;
using host::TextAnchor;
using host::UiDrawList;
using host::Vector2;

// Feeds text, canvases and pointer events to the UI code and checks the vertices, colours and
// input values that come out. The text tests call the layout directly, with one font shared by the
// suite, and measure the quads it adds to a list. The canvas tests register the UI and draw
// systems with a world, build objects, run a frame and read the kept draw list, so a change shows
// there only after the next RunFrame. Tests with a pointer router hand its address to the draw
// system and take it back before the router goes out of scope.
struct Box
{
    // The bounds start inside out, so the first vertex replaces all four; an empty list leaves x0
    // greater than x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Takes in the whole list, so background quads widen the result as much as glyphs do.
Box Extent(const UiDrawList& list)
{
    Box b;
    for (const host::UiVertex& v : list.Vertices())
    {
        b.x0 = std::min(b.x0, v.position.x);
        b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x);
        b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

class TextLayoutTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        font = host::FontAtlas::Load(std::string(host::FontAtlas::kDefaultFontPath));
    }
    // Frees the font when the suite ends instead of leaving it to static destruction at exit.
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // dereference the font without checking it again.
        ASSERT_NE(font, nullptr) << "DejaVu Sans (fonts-dejavu-core) is installed with the game";
    }
    static std::unique_ptr<host::FontAtlas> font;
};
std::unique_ptr<host::FontAtlas> TextLayoutTest::font;

TEST_F(TextLayoutTest, AnchorsPlaceTheTextInsideItsRectangle)
{
    // Spans x 100 to 500 and y 100 to 300 with y growing upwards, so the centre is (300, 200) and
    // the upper edge is at 300.
    const Rect rect{100.0f, 100.0f, 400.0f, 200.0f};
    const std::vector<host::TextRun> runs{{"Level 3", Color::White(), false, false}};
    struct Case
    {
        TextAnchor anchor;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 upper, 1 middle, 2 lower
    };
    // Four of the anchors are enough to meet each column and each row at least once.
    for (const Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                         Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::UpperCenter, 1, 0}})
    {
        // A fresh list for each anchor; a shared one would merge the extents of several
        // placements.
        UiDrawList list;
        const host::TextLayoutResult r = host::LayoutText(runs, rect, 32.0f, c.anchor, *font, nullptr, list);
        ASSERT_EQ(r.glyphs, 6) << "the space draws no quad";
        const Box b = Extent(list);
        EXPECT_GE(b.x0, rect.x - 1.0f);
        EXPECT_LE(b.x1, rect.x + rect.width + 1.0f);
        const float middle = (b.x0 + b.x1) * 0.5f;
        if (c.column == 0)
        {
            EXPECT_LT(b.x0 - rect.x, 6.0f);
        }
        if (c.column == 1)
        {
            EXPECT_NEAR(middle, rect.x + rect.width * 0.5f, 4.0f);
        }
        if (c.column == 2)
        {
            EXPECT_LT(rect.x + rect.width - b.x1, 6.0f);
        }
        const float top = rect.y + rect.height;
        if (c.row == 0)
        {
            EXPECT_LT(top - b.y1, 16.0f);
        }
        if (c.row == 1)
        {
            // None of these letters hangs below the baseline, so the glyphs need not sit exactly
            // in the middle of the line; hence the wider tolerance.
            EXPECT_NEAR((b.y0 + b.y1) * 0.5f, rect.y + rect.height * 0.5f, 8.0f);
        }
        if (c.row == 2)
        {
            EXPECT_LT(b.y0 - rect.y, 16.0f);
        }
    }
}

TEST_F(TextLayoutTest, LongTextWrapsBeforeTheWordThatWouldCrossTheEdge)
{
    const std::vector<host::TextRun> runs{{"New Car is Available", Color::White(), false, false}};
    UiDrawList list;
    // Measured with the font itself, so the break does not depend on its exact metrics: "New Car
    // is" fits with 4 pixels to spare and "Available" has to go to the second line.
    const float width = font->MeasureLine(U"New Car is", 24.0f) + 4.0f;
    const host::TextLayoutResult r = host::LayoutText(runs, Rect{0.0f, 0.0f, width, 200.0f}, 24.0f,
                                                      TextAnchor::UpperLeft, *font, nullptr, list);
    EXPECT_EQ(r.lines, 2);
    EXPECT_LE(r.width, width);
    UiDrawList single;
    EXPECT_EQ(host::LayoutText(runs, Rect{0.0f, 0.0f, 1000.0f, 200.0f}, 24.0f, TextAnchor::UpperLeft, *font,
                               nullptr, single)
                  .lines,
              1);
    UiDrawList breaks;
    // Three line breaks make four lines, because the empty one between b and c counts too.
    const std::vector<host::TextRun> lines{{"a\nb\n\nc", Color::White(), false, false}};
    EXPECT_EQ(host::LayoutText(lines, Rect{0.0f, 0.0f, 1000.0f, 200.0f}, 24.0f, TextAnchor::UpperLeft, *font,
                               nullptr, breaks)
                  .lines,
              4);
}

TEST_F(TextLayoutTest, RichTextRunsKeepTheirColours)
{
    const std::vector<host::TextRun> runs =
        host::ParseRichText("<color=#FF0000FF>ab</color>c", Color::White());
    UiDrawList list;
    host::LayoutText(runs, Rect{0.0f, 0.0f, 300.0f, 50.0f}, 20.0f, TextAnchor::UpperLeft, *font, nullptr,
                     list);
    ASSERT_EQ(list.QuadCount(), 3u);
    // Each quad has four vertices, so indices 0, 4 and 8 are the first corners of a, b and c.
    EXPECT_EQ(list.Vertices()[0].color, Color::Red());
    EXPECT_EQ(list.Vertices()[4].color, Color::Red());
    EXPECT_EQ(list.Vertices()[8].color, Color::White());
}

TEST_F(TextLayoutTest, HighResolutionScreensGetTheFontsAtTwiceTheDetailWithTheSameMetrics)
{
    // These heights place the change of detail above 900 and no higher than 1080.
    EXPECT_EQ(host::UiDrawSystem::FontDetailFor(720.0f), 1);
    EXPECT_EQ(host::UiDrawSystem::FontDetailFor(900.0f), 1);
    EXPECT_EQ(host::UiDrawSystem::FontDetailFor(1080.0f), 2);
    EXPECT_EQ(host::UiDrawSystem::FontDetailFor(2160.0f), 2);
    const auto sharp = host::FontAtlas::Load(std::string(host::FontAtlas::kDefaultFontPath), 2);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->AtlasTexture()->Width(), 2 * font->AtlasTexture()->Width());
    // A heading drawn at 150 pixels is the same size whichever bake draws it.
    for (char32_t c : {U'A', U'g', U'7'})
    {
        const host::GlyphQuad a = font->Glyph(c, 150.0f);
        const host::GlyphQuad b = sharp->Glyph(c, 150.0f);
        EXPECT_NEAR(a.advance, b.advance, 1.5f);
        // Quad sizes are in screen pixels, so both bakes must nearly agree; the tolerance is a few
        // pixels on a 150 pixel glyph.
        EXPECT_NEAR(a.x1 - a.x0, b.x1 - b.x0, 3.0f);
        // ... but from texels twice as dense.
        EXPECT_GT((b.u1 - b.u0) * static_cast<float>(sharp->AtlasTexture()->Width()),
                  1.6f * (a.u1 - a.u0) * static_cast<float>(font->AtlasTexture()->Width()));
    }
    host::UiDrawSystem draw;
    ASSERT_NE(draw.Font(), nullptr);
    draw.SetScreenSize({2560.0f, 1440.0f});
    EXPECT_EQ(draw.Font()->Detail(), 2);
    // Going back to a small screen must also return to the plain bake, so the font is asked for
    // anew after each change of size.
    draw.SetScreenSize({1280.0f, 720.0f});
    EXPECT_EQ(draw.Font()->Detail(), 1);
}

TEST(Utf8, DecodesLabelsAndReplacesBrokenBytes)
{
    EXPECT_EQ(host::DecodeUtf8("V: 5 km/h"), U"V: 5 km/h");
    // Two-byte sequences: C2 BA gives 0x02 * 64 + 0x3A = 0xBA, and CE A3 gives 0x0E * 64 + 0x23 =
    // 0x3A3.
    EXPECT_EQ(host::DecodeUtf8("\xC2\xBA\xCE\xA3"), U"\u00BA\u03A3");
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one.
    EXPECT_EQ(host::DecodeUtf8("a\xFF"
                               "b"),
              U"a\uFFFDb");
    // E2 announces three bytes but only two are there; each of them becomes its own replacement
    // character.
    EXPECT_EQ(host::DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
}

class CanvasPaintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        world.AddSystem(&ui);
        world.AddSystem(&draw);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, the systems before the world, so both are
        // unregistered here while they still exist.
        world.RemoveSystem(&draw);
        world.RemoveSystem(&ui);
    }
    host::GameObject& Canvas(const char* name, int order)
    {
        host::GameObject& o = world.CreateObject(name);
        o.AddComponent<host::Canvas>().sortingOrder = order;
        return o;
    }
    host::Image& Panel(host::GameObject& parent, const char* name, Color color,
                       Vector2 size = {200.0f, 100.0f})
    {
        host::GameObject& o = world.CreateObject(name, &parent);
        o.AddComponent<host::UiRect>().sizeDelta = size;
        host::Image& image = o.AddComponent<host::Image>();
        image.color = color;
        return image;
    }
    // Reads the first vertex of each quad as the colour of the whole quad; the order of the result
    // is the order of painting.
    std::vector<Color> QuadColours()
    {
        std::vector<Color> colours;
        for (std::size_t q = 0; q < draw.LastFrame().QuadCount(); ++q)
            colours.push_back(draw.LastFrame().Vertices()[q * 4].color);
        return colours;
    }

    host::World world;
    host::UiSystem ui;
    host::UiDrawSystem draw; // no backend: the list is built and kept
};

TEST_F(CanvasPaintTest, CanvasesPaintInSortingOrderAndHiddenObjectsNotAtAll)
{
    // Created before the canvas it must cover, so painting in order of creation would put red
    // first and fail the test.
    host::GameObject& top = Canvas("Top", 5);
    host::GameObject& bottom = Canvas("Bottom", -1);
    Panel(top, "Pause Panel", Color::Red());
    Panel(bottom, "Hud", Color::Green());
    host::Image& hidden = Panel(bottom, "Hidden", Color::Blue());
    // Two separate ways to hide a panel: an inactive object here, and a disabled image on an
    // active object below.
    hidden.GetGameObject().SetActive(false);
    host::Image& disabled = Panel(bottom, "Disabled", Color::Yellow());
    disabled.SetEnabled(false);
    world.RunFrame(0.016f);
    EXPECT_EQ(QuadColours(), (std::vector<Color>{Color::Green(), Color::Red()}));
}

TEST_F(CanvasPaintTest, FillAmountCutsTheWidthAndTheShineMaterialIsCarried)
{
    host::GameObject& canvas = Canvas("Canvas", 0);
    host::Image& bar = Panel(canvas, "Progress", Color::White(), {400.0f, 20.0f});
    bar.SetFillAmount(0.25f);
    bar.GetMaterial().SetFloat("shineWidth", 0.2f);
    bar.GetMaterial().SetFloat("shinePosition", 0.7f);
    // Each system is given the screen size by its own call, and both get the same one so that
    // layout and drawing agree.
    ui.SetScreenSize({1280.0f, 720.0f});
    draw.SetScreenSize({1280.0f, 720.0f});
    world.RunFrame(0.016f);
    ASSERT_EQ(draw.LastFrame().QuadCount(), 1u);
    const auto& v = draw.LastFrame().Vertices();
    // A quarter of 400 is 100 pixels. The texture coordinate stops at 0.25 as well, so the picture
    // is cut off and not squeezed.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 100.0f, 0.01f);
    EXPECT_NEAR(v[1].uv.x, 0.25f, 1e-6f);
    const host::UiEffect effect = draw.LastFrame().Batches()[0].effect;
    EXPECT_FLOAT_EQ(effect.shineWidth, 0.2f);
    EXPECT_FLOAT_EQ(effect.shinePosition, 0.7f);
}

TEST_F(CanvasPaintTest, ImmediateOverlaysDrawForOneFrameFromTheTopLeft)
{
    draw.SetScreenSize({1280.0f, 720.0f});
    draw.Box(Rect{8.0f, 8.0f, 545.0f, 180.0f}, "Telemetry");
    draw.Label(Rect{16.0f, 28.0f, 400.0f, 270.0f}, "V: 12.0 m/s");
    world.RunFrame(0.016f);
    ASSERT_GT(draw.LastFrame().QuadCount(), 1u);
    const host::UiVertex& corner = draw.LastFrame().Vertices()[0];
    EXPECT_FLOAT_EQ(corner.position.x, 8.0f);
    // The overlay's rectangle counts y down from the top while vertices count up from the bottom:
    // its lower edge is at 720 - 8 - 180 = 532.
    EXPECT_FLOAT_EQ(corner.position.y, 720.0f - 8.0f - 180.0f);
    const Box text = Extent(draw.LastFrame());
    // The extent includes the box, whose upper edge is at 720 - 8 = 712, so the label must not
    // rise above it.
    EXPECT_LE(text.y1, 712.0f);
    world.RunFrame(0.016f);
    EXPECT_EQ(draw.LastFrame().QuadCount(), 0u) << "overlays are asked for every frame";
}

TEST_F(CanvasPaintTest, OnScreenControlsDriveTheRigThroughThePointerLayer)
{
    host::InputRig rig;
    host::InputFeed feed;
    host::PointerRouter pointers(ui);
    draw.SetPointerRouter(&pointers);
    host::GameObject& controls = host::BuildOnScreenControls(world);
    world.RunFrame(0.016f);
    auto centre = [&](const char* name)
    { return world.Find(name)->GetComponent<host::UiRect>()->ScreenRect(ui.ScreenSize()).Center(); };
    // Stands in for one frame of input: the router's state goes into the feed, the feed into the
    // rig, and FrameBegin then makes it what the axes and keys report. Without this call the rig
    // would still show the previous state.
    auto latch = [&]
    {
        pointers.Contribute(feed);
        feed.Apply(rig);
        rig.FrameBegin(world);
    };

    // Two fingers: steering left and holding the throttle.
    EXPECT_TRUE(pointers.Down(world, 1, centre("Steer Left")));
    EXPECT_TRUE(pointers.Down(world, 2, centre("Accelerate")));
    latch();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(pointers.IsPressed(*world.Find("Steer Left")));

    // The thumb rocks onto steer right without lifting.
    pointers.Move(world, 1, centre("Steer Right"));
    latch();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 1.0f);

    // The controls hidden under the fingers (a pause panel): everything lets go.
    controls.SetActive(false);
    // No pointer event is sent here; the hidden controls must drop out when the router
    // contributes.
    latch();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Vertical"), 0.0f);
    controls.SetActive(true);

    // Both fingers are lifted first, so the reset below is tested with no earlier pointer still
    // down.
    pointers.Up(world, 1, centre("Steer Right"));
    pointers.Up(world, 2, centre("Accelerate"));
    EXPECT_TRUE(pointers.Down(world, 3, centre("Reset")));
    latch();
    // One press on the control reaches the rig both as a key and as a named button.
    EXPECT_TRUE(rig.GetKeyDown(host::KeyCode::Backspace));
    EXPECT_TRUE(rig.GetButtonDown("Reset"));
    pointers.Up(world, 3, centre("Reset"));
    // The release is seen as a key-up only once another frame has been latched.
    latch();
    EXPECT_TRUE(rig.GetKeyUp(host::KeyCode::Backspace));
    // The draw system is a fixture member and outlives this local router, so the pointer is
    // cleared before it dangles.
    draw.SetPointerRouter(nullptr);
}

TEST_F(CanvasPaintTest, APressedButtonPaintsDarkerAndClicksOnRelease)
{
    host::PointerRouter pointers(ui);
    draw.SetPointerRouter(&pointers);
    host::GameObject& canvas = Canvas("Menu", 0);
    host::Image& face = Panel(canvas, "Garage", Color::White());
    int clicks = 0;
    face.GetGameObject().AddComponent<host::Button>().onClick.AddListener([&] { ++clicks; });
    world.RunFrame(0.016f);
    const Vector2 at =
        face.GetGameObject().GetComponent<host::UiRect>()->ScreenRect(ui.ScreenSize()).Center();
    pointers.Down(world, host::PointerRouter::kMousePointer, at);
    // Repaints after the press; the list from the frame before still holds the untinted face.
    world.RunFrame(0.016f);
    EXPECT_LT(QuadColours()[0].r, 0.9f);
    // Holding the button must not count as a click; the listener runs only after the release at
    // the same point.
    EXPECT_EQ(clicks, 0);
    pointers.Up(world, host::PointerRouter::kMousePointer, at);
    world.RunFrame(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QuadColours()[0], Color::White());
    draw.SetPointerRouter(nullptr);
}

} // namespace
