// Finish, failure and coins of a level attempt, reported directly as the level triggers will.
#include "SessionHarness.h"

#include <gtest/gtest.h>

namespace
{
using session_test::SessionHarness;

// Opens level 0 with car 0 and mode 2 stored, so each test starts with the play panel up and no
// result reported yet. The tests then call CoinsAdder, GameCompleted and GameEnded on the session
// themselves, step game time, and compare the panel on show with what the store holds.
class ResultFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.StartLevel("MyStuntMobile", 0, 0, 2);
        h.RunGame(4.0f); // past the countdown: the play panel shows
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // Session() without checking it again.
        ASSERT_EQ(h.Panel(), 0);
        ASSERT_NE(h.Session(), nullptr);
    }
    SessionHarness h;
};

TEST_F(ResultFlowTest, FinishWithTwoCoinsPaysAndShowsSuccessThreeSecondsLater)
{
    h.Session()->CoinsAdder();
    h.Session()->CoinsAdder();
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 0) << "coins pay only at the finish outside level 15";

    // The reward for level 0 is 0 * 50 + 50 = 50, and two coins at 100 each add 200, which makes
    // the 250 stored below.
    h.Session()->GameCompleted();
    EXPECT_EQ(h.TextOf("RewardText"), "50 Coins");
    EXPECT_EQ(h.TextOf("RewardText2"), "200");
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 250) << "paid at once, before the panel";
    EXPECT_EQ(h.Store().GetInt("LevelUnlocked"), 1) << "hard tier: one past the finished level";

    // 2.9 s and then 0.15 s more land at 3.05 s, so the two checks sit on either side of the
    // three-second delay.
    h.RunGame(2.9f);
    EXPECT_FALSE(h.Shown("SuccessPanel"));
    h.RunGame(0.15f);
    EXPECT_TRUE(h.Shown("SuccessPanel"));
    EXPECT_EQ(h.Panel(), 5);
    EXPECT_FALSE(h.Shown("PlayPanel")) << "one panel at a time";
}

TEST_F(ResultFlowTest, FailureSilencesAtOnceAndShowsFailurePanelAfterOneSecond)
{
    h.Session()->CoinsAdder();
    h.Session()->GameEnded();
    EXPECT_EQ(host::AudioSettings::MasterVolume(), 0.0f) << "all sound stops at the fail contact";
    h.RunGame(0.9f);
    EXPECT_FALSE(h.Shown("FailurePanel"));
    h.RunGame(0.15f);
    EXPECT_TRUE(h.Shown("FailurePanel"));
    EXPECT_EQ(h.Panel(), 6);
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 0) << "a failed attempt pays nothing for its coins";
}

// Two delayed calls overlap here. The finish at 0 s is due at 3 s, and the failure at 1 s is due
// at 2 s. The checks at 2.05 s and 3.05 s each follow one of them. The 50 coins and the unlock
// were stored at the finish and are not taken back.
TEST_F(ResultFlowTest, FailureWithinThreeSecondsOfTheFinishWinsAlthoughTheRewardWasStored)
{
    h.Session()->GameCompleted();
    h.RunGame(1.0f);
    h.Session()->GameEnded(); // the car rolled on into a fail zone after the finish
    h.RunGame(1.05f);
    EXPECT_TRUE(h.Shown("FailurePanel")) << "the failure's own delayed call";
    h.RunGame(1.0f);
    EXPECT_TRUE(h.Shown("FailurePanel")) << "the finish's delayed call shows the pending result: failure";
    EXPECT_FALSE(h.Shown("SuccessPanel"));
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 50);
    EXPECT_EQ(h.Store().GetInt("LevelUnlocked"), 1);
}

TEST_F(ResultFlowTest, CoinsAfterTheFinishCountButAreNotPaid)
{
    h.Session()->GameCompleted();
    // The coin payment was worked out inside GameCompleted, when the counter was still 0. This
    // call raises the counter but leaves the stored total and the reward text as they were.
    h.Session()->CoinsAdder();
    EXPECT_EQ(h.Session()->CoinsCounter, 1);
    h.RunGame(3.1f);
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 50);
    EXPECT_EQ(h.TextOf("RewardText2"), "0");
}

struct PauseCase
{
    const char* what;
    bool finish;       // GameCompleted, else GameEnded
    float delay;       // until the result panel (s of game time)
    const char* panel; // the result panel's object
};

class PauseDuringResultDelay : public ResultFlowTest, public ::testing::WithParamInterface<PauseCase>
{
};

TEST_P(PauseDuringResultDelay, HoldsThePanelBackUntilResumed)
{
    const PauseCase& c = GetParam();
    c.finish ? h.Session()->GameCompleted() : h.Session()->GameEnded();
    h.RunGame(c.delay * 0.5f);
    ASSERT_TRUE(h.Press("PauseButton"));
    // Ten real seconds outlast both delays, so a delay counted in real time would show its panel
    // here.
    h.RunReal(10.0f);
    EXPECT_FALSE(h.Shown(c.panel)) << c.what << ": game time stands still while paused";
    EXPECT_TRUE(h.Shown("PausePanel"));

    ASSERT_TRUE(h.Press("ResumeButton"));
    h.RunGame(c.delay * 0.5f - 0.1f);
    EXPECT_FALSE(h.Shown(c.panel)) << c.what;
    h.RunGame(0.2f);
    EXPECT_TRUE(h.Shown(c.panel)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Delays, PauseDuringResultDelay,
                         ::testing::Values(PauseCase{"finish", true, 3.0f, "SuccessPanel"},
                                           PauseCase{"failure", false, 1.0f, "FailurePanel"}));

TEST(InstantCoinLevelTest, LevelFifteenPaysEachCoinAtOnceAndAgainAtTheFinish)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 15, 0, 3);
    h.RunGame(4.0f);
    h.Session()->CoinsAdder();
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 1);
    h.Session()->CoinsAdder();
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 2);
    h.Session()->GameCompleted();
    // Each coin brings 101 in all: 1 at the pick-up and 100 at the finish. The sum is 2 + 800 +
    // 200 = 1002.
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 2 + 15 * 50 + 50 + 200);
    EXPECT_EQ(h.Store().GetInt("LevelUnlocked2"), 1) << "impossible tier steps by one";
}

TEST(CoinSoundTest, EveryCoinPlaysTheCoinSound)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 3);
    h.RunGame(4.0f);
    // Counted after the countdown, so sounds played before the first coin do not enter the
    // comparison.
    const std::size_t before = h.audio.Played().size();
    h.Session()->CoinsAdder();
    h.Frame();
    h.Session()->CoinsAdder();
    h.Frame();
    ASSERT_EQ(h.audio.Played().size(), before + 2);
    EXPECT_EQ(h.audio.Played().back().clip, "Coin");
}

} // namespace
