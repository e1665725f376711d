// The store on media that refuse writes, and batches that must land whole or not at all.
#include "host/platform/KeyValueStore.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/PlatformRuntime.h"
#include "support/FaultVfs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

namespace
{
using host::KeyValueStore;
using platform_test::TempDir;
using test_support::FaultVfs;
using test_support::StoreFault;

// Gives each test a store path in a new folder with the fault layer installed. An armed fault
// outlives the store that met it, so TearDown disarms it even when a test stops early; otherwise
// it could reach the next one.
class StoreFaultTest : public ::testing::Test
{
protected:
    void SetUp() override { FaultVfs::Install(); }
    void TearDown() override { FaultVfs::Disarm(); }

    // A store holding a player's progress, closed again.
    void SaveProgress()
    {
        // The store is a local, so it closes when the helper returns and the next Open starts from
        // the disk. A failed ASSERT here leaves just this helper, not the test that called it.
        auto store = KeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("TotalCoins", 900));
        ASSERT_TRUE(store->SetInt("Buy2", 1));
        ASSERT_TRUE(store->SetFloat("Volume", 0.5f));
    }

    TempDir dir;
    // The "save" folder doesn't exist yet, so Open has to create it. The path is taken from dir,
    // which must be declared first.
    std::filesystem::path file = dir / "save" / "store.sqlite";
};

struct FaultCase
{
    const char* name;
    StoreFault fault;
    const char* problem; // what the player is told
    // Separates a fault noticed when the store is opened from one that shows at the first write;
    // the number of log lines and the recovery both depend on it.
    bool readOnly;
};

class StoreOnAFaultyMedium : public StoreFaultTest, public ::testing::WithParamInterface<FaultCase>
{
};

// Follows one store through a fault: values are saved on a healthy disk, the store is opened with
// the fault armed, reads succeed, three writes are refused, and the fault is lifted. A failing
// disk recovers on the same open store, while a read-only store is left as it is.
TEST_P(StoreOnAFaultyMedium, ServesSavedValuesAndRefusesWritesLoudlyOnce)
{
    const FaultCase& c = GetParam();
    SaveProgress();
    // Armed after the progress is saved, so there is something to read, and before the store is
    // opened, so Open itself has to cope with the fault.
    FaultVfs::Arm(dir.path(), c.fault);

    host::LogCapture log;
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr) << "a store that cannot be written is still read";
    EXPECT_EQ(store->path(), file);
    EXPECT_EQ(store->readOnly(), c.readOnly);
    EXPECT_EQ(store->GetInt("TotalCoins"), 900);
    EXPECT_EQ(store->GetInt("Buy2"), 1);
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);

    // Counted after Open, so whatever was logged there is left out. The three refused writes may
    // then add one line for a failing disk and none for a read-only store.
    const int errorsBefore = log.Count(host::LogLevel::Error);
    EXPECT_FALSE(store->SetInt("TotalCoins", 1000));
    EXPECT_FALSE(store->SetInt("Buy3", 1));
    EXPECT_FALSE(store->SetFloat("Volume", 1.0f));
    EXPECT_EQ(log.Count(host::LogLevel::Error), errorsBefore + (c.readOnly ? 0 : 1))
        << "a read-only store said so once at open; a failing disk says so at the first failed write";
    EXPECT_EQ(store->problem(), c.problem);
    EXPECT_EQ(store->GetInt("TotalCoins"), 900) << "a refused write changes nothing";
    EXPECT_FALSE(store->HasKey("Buy3"));

    FaultVfs::Disarm();
    if (!c.readOnly)
    {
        // The first write that lands clears the problem text, and the log line sums up the three
        // refusals above.
        EXPECT_TRUE(store->SetInt("TotalCoins", 1000)) << "writes land again once the disk does";
        EXPECT_EQ(store->problem(), "");
        EXPECT_TRUE(log.ContainsSubstring("writes land again after 3 failed"));
    }
    store.reset();
    auto reopened = KeyValueStore::Open(file);
    ASSERT_NE(reopened, nullptr);
    // The disk has the last word: 900 where writes were refused throughout, 1000 where the
    // repeated write landed.
    EXPECT_EQ(reopened->GetInt("TotalCoins"), c.readOnly ? 900 : 1000);
    EXPECT_EQ(reopened->GetInt("Buy2"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreOnAFaultyMedium,
    ::testing::Values(
        FaultCase{"ReadOnly", StoreFault::ReadOnly, "Progress cannot be saved: the save folder is read-only.", true},
        FaultCase{"DiskFull", StoreFault::DiskFull, "Progress cannot be saved: the disk is full.", false},
        FaultCase{"IoError", StoreFault::IoError, "Progress cannot be saved: the disk reports an error.", false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(StoreFaultTest, ABatchCommitsEveryWriteTogether)
{
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetInt("TotalCoins", 900));
    {
        KeyValueStore::Batch batch(*store);
        // A purchase in miniature: 900 is read inside the batch, 600 is taken off and 300 written,
        // and the bought item must land with it or not at all.
        EXPECT_TRUE(store->SetInt("TotalCoins", store->GetInt("TotalCoins") - 600));
        EXPECT_EQ(store->GetInt("TotalCoins"), 300) << "the batch reads its own writes";
        EXPECT_TRUE(store->SetInt("Buy1", 1));
        EXPECT_TRUE(batch.Commit());
    }
    auto other = KeyValueStore::Open(file); // a second connection sees the commit
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetInt("TotalCoins"), 300);
    EXPECT_EQ(other->GetInt("Buy1"), 1);
}

TEST_F(StoreFaultTest, ABatchLeftUncommittedOrFailingHalfWayKeepsNothing)
{
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetInt("TotalCoins", 900));
    {
        KeyValueStore::Batch batch(*store);
        store->SetInt("TotalCoins", 300);
        {
            // The inner batch ends without a Commit, and that marks the outer one as failed. The
            // outer Commit then returns false, and both writes are undone, the outer 300 as well
            // as the inner Buy1.
            KeyValueStore::Batch inner(*store); // joins the outer batch; given up, it fails it
            store->SetInt("Buy1", 1);
        }
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(store->GetInt("TotalCoins"), 900);
    EXPECT_FALSE(store->HasKey("Buy1"));

    {
        KeyValueStore::Batch batch(*store);
        EXPECT_TRUE(store->SetInt("TotalCoins", 300));
        // Armed between two writes of one batch. SQLite holds changed pages in memory until the
        // commit, so the next write still succeeds and the full disk is first met by Commit.
        FaultVfs::Arm(dir.path(), StoreFault::DiskFull); // the disk fills during the operation
        EXPECT_TRUE(store->SetInt("Buy1", 1)) << "staged in the page cache, not yet written";
        EXPECT_FALSE(batch.Commit());
        FaultVfs::Disarm();
        // The disk is healthy again here, so this refusal comes from the batch, which is still in
        // scope. The same write succeeds once the block has ended.
        EXPECT_FALSE(store->SetInt("Buy2", 1)) << "a failed batch takes no more writes";
    }
    EXPECT_EQ(store->GetInt("TotalCoins"), 900);
    EXPECT_FALSE(store->HasKey("Buy1"));
    // Lifting the fault doesn't clear the text; it stands because no write has landed since the
    // commit failed.
    EXPECT_EQ(store->problem(), "Progress cannot be saved: the disk is full.");
    EXPECT_TRUE(store->SetInt("Buy2", 1)) << "outside the batch, writes go on";
}

TEST_F(StoreFaultTest, SomethingOtherThanAFileInTheStoresPlaceIsLeftAloneAndThePlayerTold)
{
    struct Blocker
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const std::filesystem::path&);
    };
    const Blocker blockers[] = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }},
        {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Blocker& blocker : blockers)
    {
        SCOPED_TRACE(blocker.name);
        TempDir place;
        host::PlatformSettings settings;
        // Folders of its own for each blocker keep the folder from the first pass out of the way
        // of the pipe in the second.
        settings.folders = {place / "data", place / "streaming"};
        settings.app.linkOpenerEnabled = false;
        std::filesystem::create_directories(place / "data");
        // Placed under the default store file name, exactly where the runtime will look for its
        // save file.
        blocker.make(place / "data" / settings.storeFileName);

        host::LogCapture log;
        // The runtime must still come up and offer a store. Its empty path shows that it isn't
        // backed by the file, and the problem text is what tells the player.
        host::PlatformRuntime runtime(settings); // a pipe would block a plain open for good
        EXPECT_TRUE(runtime.Store().path().empty());
        EXPECT_EQ(runtime.Store().problem(), "Progress cannot be saved: the save file is unusable.");
        EXPECT_TRUE(log.ContainsSubstring("it is not a regular file"));
        EXPECT_TRUE(std::filesystem::exists(place / "data" / settings.storeFileName)) << "left where it was";
    }
}

// The same faults from the kernel where this test may mount file systems (skipped elsewhere).
TEST_F(StoreFaultTest, RealReadOnlyAndFullMountsStillServeSavedValues)
{
    const std::filesystem::path mountPoint = dir / "mnt";
    std::filesystem::create_directories(mountPoint);
    // Mounting needs privileges that an ordinary user lacks, hence the skip. The size of 160k is
    // 40 blocks of 4096 bytes, so filling the mount takes moments.
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=160k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // The destructor unmounts on each way out of the test, including a failed ASSERT, and before
    // the fixture removes the folder that holds the mount. MNT_DETACH lets it succeed even if
    // something still uses the mount.
    struct Unmount
    {
        std::filesystem::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    const std::filesystem::path onMount = mountPoint / "store.sqlite";
    {
        auto store = KeyValueStore::Open(onMount);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("TotalCoins", 900));
    }
    // Full: fill what is left of the mount, then try to grow the store.
    {
        std::FILE* filler = std::fopen((mountPoint / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        // The flush after each block matters: fwrite alone may just fill a buffer and report
        // success. The loop ends at the first block the mount can't take.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0)
        {
        }
        std::fclose(filler);
        // Confined to this block so that it is closed before the remount below, which the kernel
        // refuses while a file on the mount is open for writing.
        auto store = KeyValueStore::Open(onMount);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("TotalCoins"), 900);
        bool refused = false;
        // Small writes may still fit into free space inside the file. Each key is over 200 bytes
        // long, so 200 of them need more than 40,000 bytes and force the store to grow; the loop
        // stops at the first refusal.
        for (int i = 0; i < 200 && !refused; ++i)
            refused = !store->SetInt("Padding" + std::to_string(i) + std::string(200, 'p'), i);
        EXPECT_TRUE(refused);
        EXPECT_EQ(store->problem(), "Progress cannot be saved: the disk is full.");
        EXPECT_EQ(store->GetInt("TotalCoins"), 900);
        std::filesystem::remove(mountPoint / "filler");
    }
    // Read-only: the mount is made read-only under the closed store.
    ASSERT_EQ(::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    auto store = KeyValueStore::Open(onMount);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->GetInt("TotalCoins"), 900);
    EXPECT_FALSE(store->SetInt("TotalCoins", 1));
}

} // namespace
