// The menu's cosmetics. The shine sweeps as the UI draw list hands them to the renderer, frame by
// frame: the band over the title runs across the letters, on top of them, rests and starts over;
// the Play button's face carries its own; a hidden main panel draws none and shows the sweep from
// its start when it comes back. And the garage's off-road cars show their suspension struts.
#include "MenuHarness.h"

#include "host/render/MeshRenderer.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/UiDrawSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
using menu_test::MenuHarness;

constexpr host::Vector2 kScreen{1280.0f, 720.0f};

struct Quad
{
    std::size_t firstVertex = 0;
    host::UiEffect effect;
};

bool SameRect(const host::UiDrawList& list, std::size_t firstVertex, const host::Rect& r)
{
    const host::Vector2 a = list.Vertices()[firstVertex].position;
    const host::Vector2 b = list.Vertices()[firstVertex + 2].position;
    return std::fabs(a.x - r.x) < 0.5f && std::fabs(a.y - r.y) < 0.5f &&
           std::fabs(b.x - (r.x + r.width)) < 0.5f && std::fabs(b.y - (r.y + r.height)) < 0.5f;
}

// The quad drawn over rect in the last frame, with the effect its batch gives the renderer.
std::optional<Quad> QuadOver(const host::UiDrawList& list, const host::Rect& rect)
{
    for (const host::UiBatch& batch : list.Batches())
        for (std::uint32_t i = 0; i < batch.indexCount; i += 6)
        {
            const std::size_t first = list.Indices()[batch.firstIndex + i];
            if (SameRect(list, first, rect))
                return Quad{first, batch.effect};
        }
    return std::nullopt;
}

class MenuShine : public testing::Test
{
protected:
    MenuShine()
    {
        h.ui.SetScreenSize(kScreen);
        draw.SetScreenSize(kScreen);
        h.world->AddSystem(&draw);
        h.OpenMenu();
    }
    ~MenuShine() override { h.world->RemoveSystem(&draw); }

    host::Rect RectOf(const char* name) const
    {
        const host::GameObject* object = h.world->Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<host::UiRect>()->ScreenRect(kScreen) : host::Rect{};
    }
    // The band over the title in each of the next frames (nullopt: none drawn).
    std::vector<std::optional<host::UiEffect>> TitleBand(int frames)
    {
        std::vector<std::optional<host::UiEffect>> out;
        const host::Rect glint = RectOf("GameTitleShine");
        for (int i = 0; i < frames; ++i)
        {
            h.Frame();
            const std::optional<Quad> quad = QuadOver(draw.LastFrame(), glint);
            out.push_back(quad ? std::optional<host::UiEffect>(quad->effect) : std::nullopt);
        }
        return out;
    }

    host::UiDrawSystem draw; // outlives the harness's world
    MenuHarness h;
};

TEST_F(MenuShine, TheTitleBandSweepsAcrossTheLettersOnTopOfThemRestsAndStartsOver)
{
    const host::Rect title = RectOf("GameTitle");
    const host::Rect glint = RectOf("GameTitleShine");
    EXPECT_GE(glint.x, title.x);
    EXPECT_LE(glint.x + glint.width, title.x + title.width);

    // The glint is drawn after (over) every letter of the title.
    h.Frame();
    const host::UiDrawList& list = draw.LastFrame();
    const std::optional<Quad> band = QuadOver(list, glint);
    ASSERT_TRUE(band.has_value());
    int letters = 0;
    for (std::size_t v = 0; v + 3 < list.Vertices().size(); v += 4)
    {
        const host::Vector2 p = list.Vertices()[v].position;
        if (v != band->firstVertex && p.x >= glint.x && p.x <= glint.x + glint.width && p.y >= title.y &&
            p.y <= title.y + title.height && p.y >= glint.y - 20.0f)
        {
            ++letters;
            EXPECT_LT(v, band->firstVertex) << "a title glyph drawn over the glint";
        }
    }
    EXPECT_GE(letters, 10) << "STUNT DRIVE";

    // 1.6 s sweeps at 60 frames a second from -0.15 to 1.5 with a half width of 0.1; between two
    // sweeps the band rests 0.1 s where it ended, clear of the letters. Read from a restart.
    std::vector<float> at;
    for (const auto& e : TitleBand(400))
    {
        ASSERT_TRUE(e.has_value());
        EXPECT_FLOAT_EQ(e->shineWidth, 0.1f);
        at.push_back(e->shinePosition);
    }
    std::vector<std::size_t> restarts;
    for (std::size_t i = 1; i < at.size(); ++i)
        if (at[i] < at[i - 1])
            restarts.push_back(i);
    ASSERT_GE(restarts.size(), 2u);
    const std::size_t begin = restarts[0];
    const std::size_t next = restarts[1];
    EXPECT_NEAR(at[begin], -0.15f, 0.02f) << "starts clear of the letters";
    EXPECT_NEAR(at[next - 1], 1.5f, 0.02f) << "ends clear of them (the band leans by 0.35)";
    EXPECT_NEAR(static_cast<float>(next - begin) / 60.0f, 1.7f, 0.05f) << "sweep and rest";
    std::size_t rising = begin + 1;
    while (rising < next && at[rising] > at[rising - 1])
        ++rising;
    EXPECT_NEAR(static_cast<float>(rising - begin) / 60.0f, 1.6f, 0.05f) << "the sweep itself";
    for (std::size_t i = rising; i < next; ++i)
        EXPECT_FLOAT_EQ(at[i], at[rising - 1]) << "resting";
}

TEST_F(MenuShine, ThePlayButtonFaceCarriesItsOwnSweep)
{
    const host::Rect play = RectOf("PlayButton");
    std::vector<float> positions;
    for (int i = 0; i < 120; ++i)
    {
        h.Frame();
        const std::optional<Quad> face = QuadOver(draw.LastFrame(), play);
        ASSERT_TRUE(face.has_value());
        if (face->effect.shineWidth > 0.0f)
        {
            EXPECT_FLOAT_EQ(face->effect.shineWidth, 0.12f);
            positions.push_back(face->effect.shinePosition);
        }
    }
    ASSERT_GT(positions.size(), 100u);
    EXPECT_LT(positions.front(), 0.0f);
    EXPECT_GT(positions.back(), 0.8f);
}

TEST_F(MenuShine, AHiddenMainPanelDrawsNoBandAndShowsTheSweepFromItsStartWhenItReturns)
{
    TitleBand(50);
    ASSERT_TRUE(h.Press("PlayButton"));
    h.RunGame(4.0f);
    ASSERT_TRUE(h.Shown("GaragePanel"));
    for (const auto& band : TitleBand(30))
        EXPECT_FALSE(band.has_value());
    ASSERT_TRUE(h.Press("GarageBackButton"));
    std::vector<std::optional<host::UiEffect>> back;
    for (int i = 0; i < 400 && back.empty(); ++i)
        for (const auto& band : TitleBand(1))
            if (band.has_value())
                back.push_back(band);
    ASSERT_FALSE(back.empty());
    EXPECT_NEAR(back.front()->shinePosition, -0.15f, 0.03f);
}

TEST(GarageStruts, TundraAndTitanShowTheirStrutsInTheGarageAndTheOtherCarsNone)
{
    MenuHarness h;
    h.OpenGarage();
    for (int index = 0; index < 8; ++index)
    {
        const host::GameObject* car = h.world->Find("GarageCar" + std::to_string(index), true);
        ASSERT_NE(car, nullptr);
        const host::GameObject* struts = car->FindChild("SuspensionRods");
        ASSERT_EQ(struts != nullptr, index == 4 || index == 6) << "car " << index;
        if (struts == nullptr)
            continue;
        std::vector<host::MeshRenderer*> drawn;
        struts->GetComponentsInChildren(drawn, true);
        EXPECT_EQ(drawn.size(), 4u) << "one strut per wheel, car " << index;
    }
}

} // namespace
