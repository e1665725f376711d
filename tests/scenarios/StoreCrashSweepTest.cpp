// An award and a purchase killed at every write and sync point of the store in turn: what a reopened
// store holds is the whole operation or none of it, and the file is never damaged.
#include "GameWorldHarness.h"

#include "game/LevelManager_734.h"
#include "game/SessionReportKeys.h"
#include "menu/MainMenuScript_734.h"
#include "support/FaultVfs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using scenario_test::GameWorldHarness;
using test_support::FaultVfs;
using test_support::StoreFault;

// The keys an operation changes, read back from a store.
struct Keys
{
    int totalCoins = 0;
    int owned = 0;    // Buy1 (purchase) or LevelUnlocked (award)
    bool operator==(const Keys&) const = default;
};

struct Operation
{
    const char* name;
    std::function<void(GameWorldHarness&)> setUp;   // the player's way to the moment before
    std::function<void(GameWorldHarness&)> perform; // the press that runs the operation
    const char* ownedKey;
    Keys before;
    Keys after;
};

struct ChildRun
{
    std::filesystem::path store;
    int points = -1;    // write and sync points of the operation; -1 when killed
    bool killed = false;
};

// Runs the operation in a child process with the store under the fault layer, killed at point killAt
// (0: never). The child leaves its folder behind for the parent to read and remove.
ChildRun RunChild(const Operation& op, int killAt)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(pipeEnds[0]);
        ::setenv("STUNT_DEV_KEYS", "1", 1);
        FaultVfs::Install();
        auto* h = new GameWorldHarness(); // never destroyed: the folder must outlive the child
        op.setUp(*h);
        const std::string folder = h->Store().path().parent_path().string();
        const std::string line = h->Store().path().string() + "\n";
        if (::write(pipeEnds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            ::_exit(3);
        FaultVfs::Arm(folder, StoreFault::KillAt, killAt);
        op.perform(*h);
        const std::string count = std::to_string(FaultVfs::WritesAndSyncs()) + "\n";
        if (::write(pipeEnds[1], count.data(), count.size()) != static_cast<ssize_t>(count.size()))
            ::_exit(3);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    ChildRun run;
    const std::size_t newline = text.find('\n');
    if (newline == std::string::npos)
        return run;
    run.store = text.substr(0, newline);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!run.killed && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        run.points = std::atoi(text.c_str() + newline + 1);
    return run;
}

// Reopens the child's store (as the game's next start would) and reads the operation's keys.
Keys Reopen(const Operation& op, const std::filesystem::path& store, bool& damaged)
{
    host::LogCapture log;
    Keys keys;
    {
        auto reopened = host::KeyValueStore::Open(store);
        damaged = reopened == nullptr || log.ContainsSubstring("damaged");
        if (reopened)
        {
            keys.totalCoins = reopened->GetInt("TotalCoins");
            keys.owned = reopened->GetInt(op.ownedKey);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(store.parent_path().parent_path(), ec); // the child's whole folder
    return keys;
}

void Key(GameWorldHarness& h, int key)
{
    h.input.PressKey(key);
    h.Frame();
    h.input.ReleaseKey(key);
    h.Frame();
}

const Operation kOperations[] = {
    {"purchase",
     [](GameWorldHarness& h)
     {
         h.Store().SetInt("TotalCoins", 100000);
         ASSERT_TRUE(h.world->LoadSceneNow("MyMainMenu_734"));
         h.Frame();
         ASSERT_TRUE(h.Press("PlayButton"));
         h.Frame();
         ASSERT_TRUE(h.Press("NextCarButton"));
         h.Frame();
         ASSERT_EQ(h.TextOf("SelectButtonLabel"), "Buy");
     },
     [](GameWorldHarness& h) { ASSERT_TRUE(h.Press("SelectButton")); },
     "Buy1",
     {100000, 0},
     {0, 1}}, // after: the price is filled in below from the car on show
    {"award",
     [](GameWorldHarness& h)
     {
         h.Store().SetInt("TotalCoins", 1000);
         h.Store().SetInt("LevelSelected", 3);
         h.Store().SetInt("CarSelected", 0);
         h.Store().SetInt("Mode", 2);
         h.Store().SetInt("LevelUnlocked", 3);
         ASSERT_TRUE(h.world->LoadSceneNow("MyStuntMobile"));
         h.Frame();
         Key(h, SessionReportKeys::kCoinKey);
     },
     [](GameWorldHarness& h) { Key(h, SessionReportKeys::kFinishKey); },
     "LevelUnlocked",
     {1000, 3},
     {1000 + 3 * 50 + 50 + 100, 4}},
};

class StoreCrashSweep : public ::testing::TestWithParam<Operation>
{
};

TEST_P(StoreCrashSweep, EveryKillPointLeavesAllBeforeOrAllAfter)
{
    Operation op = GetParam();
    const ChildRun whole = RunChild(op, 0);
    ASSERT_FALSE(whole.store.empty()) << "the child could not set up the " << op.name;
    ASSERT_GT(whole.points, 1) << "the " << op.name << " must write and sync";
    bool damaged = false;
    const Keys finished = Reopen(op, whole.store, damaged);
    ASSERT_FALSE(damaged);
    if (std::string(op.name) == "purchase")
        op.after.totalCoins = finished.totalCoins; // 100000 less the car's price
    ASSERT_EQ(finished, op.after) << "an undisturbed " << op.name << " lands whole";

    int sawBefore = 0;
    int sawAfter = 0;
    for (int point = 1; point <= whole.points; ++point)
    {
        SCOPED_TRACE(std::string(op.name) + " killed at write/sync " + std::to_string(point) + " of " +
                     std::to_string(whole.points));
        const ChildRun run = RunChild(op, point);
        ASSERT_FALSE(run.store.empty());
        EXPECT_TRUE(run.killed);
        const Keys keys = Reopen(op, run.store, damaged);
        EXPECT_FALSE(damaged) << "a kill never damages the file";
        EXPECT_TRUE(keys == op.before || keys == op.after)
            << "a mix: TotalCoins " << keys.totalCoins << ", " << op.ownedKey << " " << keys.owned;
        sawBefore += keys == op.before;
        sawAfter += keys == op.after;
    }
    EXPECT_GT(sawBefore, 0) << "an early kill keeps nothing of the operation";
    EXPECT_GT(sawAfter, 0) << "a kill after the commit's sync keeps all of it";
}

INSTANTIATE_TEST_SUITE_P(Operations, StoreCrashSweep, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });

} // namespace
