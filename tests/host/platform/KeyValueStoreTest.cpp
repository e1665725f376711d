/*
 * Checks the SQLite-backed store for numbers: exact values and keys, values that last, and what
 * happens to files that aren't a usable store. Most tests go through Open on a path in a temporary
 * folder, then close and reopen it or look at the file from outside. Some use SQLite directly,
 * either to read what the store has committed or to build a damaged database for it to find. A
 * file the store can't use is renamed rather than deleted, so those tests also search the folder
 * for the copies.
 */
#include "host/platform/KeyValueStore.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using host::KeyValueStore;
using platform_test::ReadText;
using platform_test::TempDir;
using platform_test::WriteText;

// The path lies in a folder that doesn't exist at first, and it stays the same through a test, so
// each OpenStore call after a close returns to the same data.
class KeyValueStoreTest : public ::testing::Test
{
protected:
    std::unique_ptr<KeyValueStore> OpenStore()
    {
        auto store = KeyValueStore::Open(file);
        // An ASSERT can't be used in a function that returns a value, so a failed open is reported
        // here and the null pointer still reaches the caller.
        EXPECT_NE(store, nullptr);
        return store;
    }

    TempDir dir;
    std::filesystem::path file = dir / "save" / "store.sqlite";
};

// Files in dir whose name starts with prefix.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix))
            found.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the result repeatable and lets callers
    // rely on which path comes first.
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheirDefaults)
{
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("TotalCoins"), 0);
    EXPECT_EQ(store->GetInt("TotalCoins", 7), 7);
    EXPECT_EQ(store->GetFloat("Volume"), 0.0f);
    EXPECT_EQ(store->GetFloat("Volume", 1.0f), 1.0f);
    EXPECT_FALSE(store->HasKey("TotalCoins"));
    EXPECT_EQ(store->DumpJson(), "{}");
}

TEST_F(KeyValueStoreTest, IntsRoundTripExactly)
{
    auto store = OpenStore();
    // The same key is overwritten each time, from zero to both limits of int. The default of 12345
    // isn't among the values, so a lost value can't pass for a stored one.
    for (int value : {0, 1, -1, 1050, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    {
        store->SetInt("TotalCoins", value);
        EXPECT_EQ(store->GetInt("TotalCoins", 12345), value);
    }
}

TEST_F(KeyValueStoreTest, FloatsRoundTripBitForBit)
{
    auto store = OpenStore();
    const float cases[] = {0.0f,
                           -0.0f,
                           0.1f,
                           1.0f,
                           -2.5f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float value : cases)
    {
        store->SetFloat("Volume", value);
        // The bits are compared because 0.0 and -0.0 are equal as floats; a lost sign would go
        // unnoticed. The default of 9 isn't among the cases either.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("Volume", 9.0f)),
                  std::bit_cast<std::uint32_t>(value))
            << value;
    }
    // SQLite keeps a NaN as NULL; it must still come back as a NaN, not as 0 or the default.
    store->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store->GetFloat("Volume", 9.0f)));
}

TEST_F(KeyValueStoreTest, IntAndFloatKindsStayApart)
{
    auto store = OpenStore();
    store->SetInt("Quality", 5);
    store->SetFloat("Volume", 0.5f);

    // The key exists, but its value is of the other kind, so the getter returns the default
    // instead of converting 5 to 5.0.
    EXPECT_EQ(store->GetFloat("Quality", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("Volume", -1), -1);
    EXPECT_TRUE(store->HasKey("Quality"));
    EXPECT_TRUE(store->HasKey("Volume"));

    // A set of the other kind replaces the kind as well as the value.
    store->SetFloat("Quality", 2.0f);
    EXPECT_EQ(store->GetInt("Quality", -1), -1);
    EXPECT_EQ(store->GetFloat("Quality"), 2.0f);
}

TEST_F(KeyValueStoreTest, KeysAreExactBytes)
{
    auto store = OpenStore();
    store->SetInt("Buy1", 1);
    // The empty string is a key like the others, and the next one contains a zero byte, so it
    // needs its explicit length of 3.
    store->SetInt("", 2);
    store->SetInt(std::string_view("a\0b", 3), 3);
    store->SetInt("Münze", 4);

    EXPECT_EQ(store->GetInt("Buy1"), 1);
    EXPECT_EQ(store->GetInt("buy1", -1), -1);
    EXPECT_EQ(store->GetInt("Buy1 ", -1), -1);
    EXPECT_EQ(store->GetInt(""), 2);
    EXPECT_EQ(store->GetInt(std::string_view("a\0b", 3)), 3);
    // If keys were cut at the zero byte, this lookup would find the 3 stored under the longer key.
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetInt("Münze"), 4);
}

TEST_F(KeyValueStoreTest, DumpJsonListsSortedKeysWithTheirNumbers)
{
    auto store = OpenStore();
    store->SetInt("b", 2);
    store->SetFloat("a", 0.1f);
    store->SetInt("C", -3);
    store->SetFloat("d", std::numeric_limits<float>::infinity());
    // Keys are sorted by byte, which puts the capital C before a. The float prints as 0.1 and not
    // as the longer digits it has when widened to double, and infinity becomes null because JSON
    // has no number for it.
    EXPECT_EQ(store->DumpJson(), R"({"C":-3,"a":0.1,"b":2,"d":null})");
}

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen)
{
    {
        auto store = OpenStore();
        store->SetInt("LevelUnlocked", 4);
        store->SetFloat("Volume", 0.75f);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->path(), file);
    EXPECT_EQ(store->GetInt("LevelUnlocked"), 4);
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
}

TEST_F(KeyValueStoreTest, SetsOfAKilledProcessSurviveIt)
{
    // The fork comes before the parent opens the store, because an SQLite connection must not be
    // carried over into a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        auto store = KeyValueStore::Open(file);
        // _exit ends the child without running destructors or the rest of the test program; a
        // normal return would remove the shared temporary folder under the parent. Status 2 means
        // the store didn't open.
        if (!store)
            ::_exit(2);
        store->SetInt("TotalCoins", 1250);
        store->SetFloat("Volume", 0.25f);
        // No close and no destructor: the process ends the moment the sets have returned.
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Insists on death by SIGKILL, so a child that left through one of its exit codes isn't
    // mistaken for one that was killed after its writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    // This open finds the files as the killed process left them, with no orderly close, and SQLite
    // has to recover the values from them.
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("TotalCoins"), 1250);
    EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
}

TEST_F(KeyValueStoreTest, EverySetIsCommittedWhenItReturns)
{
    auto store = OpenStore();
    store->SetInt("LevelUnlocked", 4);

    sqlite3* db = nullptr;
    // A second, read-only connection sees committed data alone, so it can tell a finished write
    // from one still waiting in the store's own connection.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Each call prepares and finalizes its own statement. One left open would hold on to its view
    // of the database and could miss the later 5. No row gives an empty string, and SQLite turns
    // the stored integer into text.
    const auto readValue = [&](const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::string value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return value;
    };
    EXPECT_EQ(readValue("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(readValue("SELECT value FROM kv WHERE key = 'LevelUnlocked'"), "4");

    store->SetInt("LevelUnlocked", 5);
    EXPECT_EQ(readValue("SELECT value FROM kv WHERE key = 'LevelUnlocked'"), "5");
    sqlite3_close(db);
}

enum class Damage
{
    Garbage,        // not a database at all
    GarbageWithWal, // the same, with journal companions beside it
    CorruptPage,    // a database whose pages fail the integrity check
    ForeignSchema,  // a healthy database that is not a key/value store
};

struct DamageCase
{
    const char* name;
    Damage damage;
};

class DamagedStoreTest : public KeyValueStoreTest, public ::testing::WithParamInterface<DamageCase>
{
protected:
    // Puts one kind of damage at the store's path before the store has ever been opened there.
    void Inflict(Damage damage)
    {
        switch (damage)
        {
        case Damage::Garbage:
            WriteText(file, std::string(5000, 'x'));
            break;
        case Damage::GarbageWithWal:
            WriteText(file, "this is not a database");
            WriteText(file.string() + "-wal", "stale log");
            WriteText(file.string() + "-shm", "stale index");
            break;
        case Damage::CorruptPage:
        {
            // Three thousand rows, numbered 0 to 2999, make the table spread over several pages,
            // so one in the middle can be spoiled.
            ExecSql(
                "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)"
                " INSERT INTO kv SELECT 'key' || i, 0, i FROM n;");
            std::string bytes = ReadText(file);
            // Guarantees more than four pages of 4096 bytes. The third page, bytes 8192 to 12287,
            // is then overwritten; the first, with the file header, stays whole, so the file still
            // looks like a database.
            ASSERT_GT(bytes.size(), 4u * 4096u);
            std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xa5');
            WriteText(file, bytes);
            break;
        }
        case Damage::ForeignSchema:
            // The table has the expected name but another column, so finding a table called kv
            // isn't enough to accept the file.
            ExecSql("CREATE TABLE kv (x INTEGER); INSERT INTO kv VALUES (1);");
            break;
        }
    }

    // Builds a database directly with SQLite, in one transaction.
    void ExecSql(const char* sql)
    {
        // SQLite creates a missing file but not a missing folder.
        std::filesystem::create_directories(file.parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db, (std::string("BEGIN;") + sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_P(DamagedStoreTest, IsKeptAsideAndReplacedByAFreshStore)
{
    Inflict(GetParam().damage);
    // Read before Open, which moves the damaged file away and puts a new one in its place.
    const std::string original = ReadText(file);

    host::LogCapture log;
    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);

    // With journal companions the prefix also matches the names ending in -shm and -wal. Those are
    // longer, so after sorting the main file comes first and front() picks it.
    const auto aside = FilesStartingWith(file.parent_path(), "store.sqlite.damaged-");
    ASSERT_FALSE(aside.empty());
    const std::filesystem::path kept = aside.front();
    EXPECT_TRUE(ReadText(kept) == original) << "the damaged file must be kept unchanged";
    // "<file>.damaged-yyyymmddThhmmss"
    EXPECT_EQ(kept.filename().string().size(), std::string("store.sqlite.damaged-20240101T120000").size());

    // One error line covers the whole event, and it names both the original path and the place of
    // the copy, so the player's data can be found again.
    ASSERT_EQ(log.Count(host::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(file.string()));
    EXPECT_TRUE(log.ContainsSubstring(kept.string()));

    if (GetParam().damage == Damage::GarbageWithWal)
    {
        EXPECT_EQ(ReadText(kept.string() + "-wal"), "stale log");
        EXPECT_EQ(ReadText(kept.string() + "-shm"), "stale index");
    }

    // The fresh store starts empty and works.
    EXPECT_EQ(store->DumpJson(), "{}");
    store->SetInt("TotalCoins", 50);
    // Closes the fresh store so that the next open has to read the value from the file.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("TotalCoins"), 50);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest,
                         ::testing::Values(DamageCase{"Garbage", Damage::Garbage},
                                           DamageCase{"GarbageWithWal", Damage::GarbageWithWal},
                                           DamageCase{"CorruptPage", Damage::CorruptPage},
                                           DamageCase{"ForeignSchema", Damage::ForeignSchema}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, DamagedTwiceInOneSecondKeepsBothCopies)
{
    WriteText(file, "first damage");
    // The store returned here is a temporary that closes at the end of the statement, so the next
    // line can overwrite its file.
    ASSERT_NE(KeyValueStore::Open(file), nullptr);
    WriteText(file, "second damage");
    // Copies are named to the second, so two within one second want the same name. The second must
    // then get another one, or it would replace the first.
    ASSERT_NE(KeyValueStore::Open(file), nullptr);

    const auto aside = FilesStartingWith(file.parent_path(), "store.sqlite.damaged-");
    std::vector<std::string> contents;
    // Contents are compared, not names, so the test holds whether or not the clock moved on
    // between the two opens.
    for (const auto& path : aside)
        contents.push_back(ReadText(path));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(KeyValueStoreTest, OpenFailsWithALogLineWhereNoStoreCanBeMade)
{
    WriteText(dir / "plain-file", "x");
    host::LogCapture log;
    // The parent is a plain file, so neither the folder nor a replacement store can be created;
    // the caller gets null and one error line.
    EXPECT_EQ(KeyValueStore::Open(dir / "plain-file" / "store.sqlite"), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
}

TEST_F(KeyValueStoreTest, InMemoryStoreWorksWithoutAFile)
{
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    // The empty path is how callers can tell that this store has no file behind it.
    EXPECT_TRUE(store->path().empty());
    store->SetInt("TotalCoins", 3);
    EXPECT_EQ(store->GetInt("TotalCoins"), 3);
}

} // namespace
