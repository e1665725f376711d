// The settings panel's three graphics buttons: each applies its quality level at once and records
// the choice, which a restarted menu never reads back.
#include "MenuHarness.h"

#include "host/render/QualitySettings.h"

#include <gtest/gtest.h>

namespace
{
using menu_test::MenuHarness;

struct GraphicsCase
{
    const char* button;
    int stored;
    int level;
};

class GraphicsButtons : public ::testing::TestWithParam<GraphicsCase>
{
protected:
    ~GraphicsButtons() override
    {
        (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
    }
};

TEST_P(GraphicsButtons, SetTheLevelAndRecordTheChoice)
{
    const GraphicsCase& c = GetParam();
    MenuHarness h;
    h.OpenMenu();
    ASSERT_FALSE(h.Press(c.button)) << "hidden with its panel";
    ASSERT_TRUE(h.Press("SettingsButton"));
    const std::uint64_t changes = host::QualitySettings::ChangeCount();
    ASSERT_TRUE(h.Press(c.button));
    EXPECT_EQ(host::QualitySettings::GetQualityLevel(), c.level);
    EXPECT_EQ(h.Store().GetInt("Quality", -1), c.stored);
    if (c.level != host::QualitySettings::kDefaultLevel)
    {
        EXPECT_GT(host::QualitySettings::ChangeCount(), changes);
    }

    // The record is never read back: a new menu leaves the level where the host has it.
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel));
    h.OpenMenu();
    EXPECT_EQ(host::QualitySettings::GetQualityLevel(), host::QualitySettings::kDefaultLevel);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GraphicsButtons,
                         ::testing::Values(GraphicsCase{"GraphicsLowButton", 0, 0},
                                           GraphicsCase{"GraphicsMediumButton", 2, 2},
                                           GraphicsCase{"GraphicsHighButton", 5, 3}),
                         [](const ::testing::TestParamInfo<GraphicsCase>& info)
                         { return info.param.button; });

} // namespace
