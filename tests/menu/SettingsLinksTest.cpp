// The settings panel's volume and the outside links of the main panel.
#include "MenuHarness.h"

#include "host/ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{
using menu_test::MenuHarness;

// Reads the value the slider itself holds, so a test can check it apart from the audio setting and
// the stored key. The menu must be open first, because the lookup's result is used without a null
// check.
float SliderValue(MenuHarness& h)
{
    return host::UiSystem::FindSlider(*h.world, "VolumeSlider", true)->Value();
}

TEST(MenuVolume, AFreshInstallPlaysAtFullVolumeAndStoresNothing)
{
    MenuHarness h;
    // Starting from 0 gives the checks below their meaning: a volume of 1 can then only come from
    // the menu's start.
    host::AudioSettings::SetMasterVolume(0.0f); // as a failed level leaves it
    h.OpenMenu();
    h.Frame();
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SliderValue(h), 1.0f);
    // Full volume is applied without being saved, so a player who never touched the slider still
    // has no key.
    EXPECT_FALSE(h.Store().HasKey("Volume"));
}

// Each pair is the stored volume and the volume expected after the menu starts: 0.4 comes back as
// 0.4, but 0 comes back as 1.
class StoredVolume : public ::testing::TestWithParam<std::pair<float, float>>
{
};

TEST_P(StoredVolume, IsRestoredAtMenuStartWithZeroMeaningNeverSet)
{
    const auto [stored, expected] = GetParam();
    MenuHarness h;
    // The key has to be in the store before the menu opens, since opening is what restores it.
    h.Store().SetFloat("Volume", stored);
    h.OpenMenu();
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), expected);
    EXPECT_FLOAT_EQ(SliderValue(h), expected);
    // The fallback of -1 lies outside the slider values used here, so a removed key cannot pass
    // for a stored 0.
    EXPECT_FLOAT_EQ(h.Store().GetFloat("Volume", -1.0f), stored) << "restoring does not write the key";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredVolume,
                         ::testing::Values(std::pair{0.0f, 1.0f}, std::pair{0.4f, 0.4f},
                                           std::pair{1.0f, 1.0f}));

TEST(MenuVolume, TheSliderAtZeroMutesAndARestartedMenuPlaysAtFullVolume)
{
    MenuHarness h;
    h.OpenMenu();
    ASSERT_TRUE(h.Press("SettingsButton"));
    EXPECT_EQ(h.Panel(), 6);
    ASSERT_TRUE(host::UiSystem::DragSlider(*h.world, "VolumeSlider", 0.0f));
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 0.0f);
    EXPECT_TRUE(h.Store().HasKey("Volume"));
    EXPECT_FLOAT_EQ(h.Store().GetFloat("Volume", -1.0f), 0.0f);

    // The same harness keeps its store, so this second start reads back the 0 just saved, takes it
    // as never set and plays at 1. The 0.25 saved further down survives its restart.
    h.OpenMenu();
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SliderValue(h), 1.0f);

    ASSERT_TRUE(h.Press("SettingsButton"));
    ASSERT_TRUE(host::UiSystem::DragSlider(*h.world, "VolumeSlider", 0.25f));
    h.OpenMenu();
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 0.25f);
    ASSERT_TRUE(h.Press("SettingsButton"));
    ASSERT_TRUE(h.Press("SettingsBackButton"));
    EXPECT_EQ(h.Panel(), 1);
}

// Counts exact matches, so a test can tell an event sent once from one sent twice.
int Count(const std::vector<std::string>& events, const std::string& name)
{
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

TEST(MenuLinks, MoreAppsAndPrivacyOpenTheConfiguredAddresses)
{
    MenuHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.OpenMenu();
    const menu::MenuLinks defaults = menu::DefaultMenuLinks();
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the address begins with this prefix.
    EXPECT_EQ(defaults.moreAppsUrl.rfind("market://search?q=pub:", 0), 0u);
    EXPECT_EQ(defaults.privacyPolicyUrl.rfind("https://", 0), 0u);

    ASSERT_TRUE(h.Press("MoreAppsButton"));
    ASSERT_TRUE(h.Press("PrivacyButton"));
    EXPECT_EQ(h.App().OpenedLinks(),
              (std::vector<std::string>{defaults.moreAppsUrl, defaults.privacyPolicyUrl}));
    EXPECT_EQ(Count(h.Events(), "MainMenuMoreApps"), 1);

    // The addresses are settings of the menu, not of its code.
    h.Menu()->links = {"market://search?q=pub:Other Studio", "https://other.example/privacy"};
    ASSERT_TRUE(h.Press("MoreAppsButton"));
    ASSERT_TRUE(h.Press("PrivacyButton"));
    // The list of opened links still holds the two default addresses at 0 and 1, so the new ones
    // land at 2 and 3.
    EXPECT_EQ(h.App().OpenedLinks().at(2), "market://search?q=pub:Other Studio");
    EXPECT_EQ(h.App().OpenedLinks().at(3), "https://other.example/privacy");
}

TEST(MenuLinks, ALinkWithAnUnsafeSchemeIsRefused)
{
    MenuHarness h;
    h.OpenMenu();
    h.Menu()->links.privacyPolicyUrl = "file:///etc/passwd";
    host::LogCapture log;
    // The press itself still succeeds; the refusal shows only in the empty link list and the log
    // line.
    ASSERT_TRUE(h.Press("PrivacyButton"));
    EXPECT_TRUE(h.App().OpenedLinks().empty());
    EXPECT_TRUE(log.ContainsSubstring("privacy-policy link did not open"));
}

TEST(MenuLinks, RateUsWithoutTheConfigurationReaderOnlySendsItsEvent)
{
    MenuHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.OpenMenu();
    ASSERT_TRUE(h.Press("RateUsButton"));
    EXPECT_TRUE(h.App().OpenedLinks().empty());
    EXPECT_EQ(Count(h.Events(), "MainMenuRateUS"), 1);
}

} // namespace
