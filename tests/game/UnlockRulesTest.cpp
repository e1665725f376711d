/*
 * Checks which stored key a finished level changes and to what value, along with the completion
 * reward and the lock display. UnlockRuleFor is tested first as a plain function of mode, level
 * and the stored keys. ApplyUnlockRules then goes through a test store: it is given the finished
 * level, takes mode and keys from the store and writes the outcome back.
 */
#include "game/UnlockRules.h"

#include "GameTestSupport.h"
#include "game/ProgressKeys.h"

#include <gtest/gtest.h>

namespace
{
using game::UnlockKeys;

struct UnlockCase
{
    const char* what;
    int mode;
    int level;
    // Stored values before the level was finished, in the order LevelUnlocked, LevelUnlocked2,
    // LevelUnlocked3.
    UnlockKeys before;
    const char* key; // nullptr: no key changes
    int value;
};

class UnlockRuleTable : public ::testing::TestWithParam<UnlockCase>
{
};

TEST_P(UnlockRuleTable, ChangesExactlyTheNamedKey)
{
    const UnlockCase& c = GetParam();
    std::optional<game::UnlockChange> change = game::UnlockRuleFor(c.mode, c.level, c.before);
    // Such a row wants no change at all, which is stricter than a change that writes the same
    // value again.
    if (c.key == nullptr)
    {
        EXPECT_FALSE(change.has_value()) << c.what;
        return;
    }
    ASSERT_TRUE(change.has_value()) << c.what;
    EXPECT_EQ(change->key, c.key) << c.what;
    EXPECT_EQ(change->value, c.value) << c.what;
}

// In mode 2 the key becomes level + 1 once the level has reached it: level 3 with key 1 gives 4.
// Modes 3 and 4 add just one to their own key, and compare it with the level less 10 or 20: level
// 12 is 2 within its tier and meets key 2, giving 3, while level 11 is 1 and stays below key 4.
// Level 3 in mode 4 lies before that tier begins, so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Rules, UnlockRuleTable,
    ::testing::Values(
        UnlockCase{"hard tier jumps past the finished level", 2, 3, {1, 0, 0}, "LevelUnlocked", 4},
        UnlockCase{"hard tier, key equal to the level", 2, 3, {3, 0, 0}, "LevelUnlocked", 4},
        UnlockCase{"hard tier, first level on a fresh install", 2, 0, {0, 0, 0}, "LevelUnlocked", 1},
        UnlockCase{"hard tier replay below the key", 2, 2, {5, 0, 0}, nullptr, 0},
        UnlockCase{"impossible tier steps by one", 3, 13, {0, 1, 0}, "LevelUnlocked2", 2},
        UnlockCase{"impossible tier at its key", 3, 12, {0, 2, 0}, "LevelUnlocked2", 3},
        UnlockCase{"impossible tier replay below the key", 3, 11, {0, 4, 0}, nullptr, 0},
        UnlockCase{"easy tier steps by one however far ahead", 4, 27, {0, 0, 0}, "LevelUnlocked3", 1},
        UnlockCase{"easy tier replay below the key", 4, 21, {0, 0, 3}, nullptr, 0},
        UnlockCase{"free mode changes nothing", 1, 5, {0, 0, 0}, nullptr, 0},
        UnlockCase{"no mode stored changes nothing", 0, 5, {0, 0, 0}, nullptr, 0},
        UnlockCase{"an unknown mode changes nothing", 7, 5, {0, 0, 0}, nullptr, 0},
        UnlockCase{"a hard-tier level played in the easy mode", 4, 3, {0, 0, 0}, nullptr, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The reward is 50 for level 0 and 50 more per level: level 10 pays 50 + 10 * 50 = 550.
TEST(RewardTest, CompletionRewardFollowsTheLevelNumber)
{
    EXPECT_EQ(game::CompletionReward(0), 50);
    EXPECT_EQ(game::CompletionReward(10), 550);
    EXPECT_EQ(game::CompletionReward(20), 1050);
    EXPECT_EQ(game::kCoinBonus, 100);
}

// The first argument is the unlock key, the second the level within the tier; a level is open
// while it does not exceed the key.
TEST(LockDisplayTest, FreshInstallOpensOnlyLevelZero)
{
    EXPECT_TRUE(game::IsTierLevelOpen(0, 0));
    EXPECT_FALSE(game::IsTierLevelOpen(0, 1));
    EXPECT_TRUE(game::IsTierLevelOpen(2, 2));
    EXPECT_FALSE(game::IsTierLevelOpen(2, 3));
}

TEST(ApplyUnlockRulesTest, WritesOnlyTheChangedKeyToTheStore)
{
    game_test::TestPlatform platform;
    platform.Store().SetInt("Mode", 3);
    platform.Store().SetInt("LevelUnlocked2", 1);
    game::ApplyUnlockRules(13);
    EXPECT_EQ(platform.Store().GetInt("LevelUnlocked2"), 2);
    // HasKey tells an untouched key from one written as 0, which GetInt could not.
    EXPECT_FALSE(platform.Store().HasKey("LevelUnlocked"));
    EXPECT_FALSE(platform.Store().HasKey("LevelUnlocked3"));

    platform.Store().SetInt("Mode", 1);
    game::ApplyUnlockRules(13);
    EXPECT_EQ(platform.Store().GetInt("LevelUnlocked2"), 2) << "free mode pays but unlocks nothing";
}

TEST(ApplyUnlockRulesTest, AbsentModeReadsAsZero)
{
    game_test::TestPlatform platform;
    game::ApplyUnlockRules(0);
    // An empty store also shows that reading the absent mode did not save a default for it.
    EXPECT_EQ(platform.Store().DumpJson(), "{}");
}

} // namespace
