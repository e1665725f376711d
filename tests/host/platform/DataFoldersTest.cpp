/*
 * Checks where the game's folders are and how files in them are read and written. Paths given by
 * the app are tried first, then the defaults taken from the environment, then the file helpers:
 * the file name check, the atomic write and the read. Environment variables are process-wide, so
 * ScopedEnv sets them for the length of a scope. Several failures are provoked by putting a file
 * or a folder where the code needs the other kind.
 */
#include "host/platform/DataFolders.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"

#include <gtest/gtest.h>

namespace
{
using host::DataFolders;
using platform_test::ReadText;
using platform_test::ScopedEnv;
using platform_test::TempDir;
using platform_test::WriteText;

TEST(DataFoldersTest, ExplicitDataFolderIsCreatedOnFirstUse)
{
    TempDir dir;
    const DataFolders folders({dir / "a" / "b", {}});
    EXPECT_FALSE(std::filesystem::exists(dir / "a")) << "nothing is created before it is needed";
    EXPECT_EQ(folders.DataDir(), dir / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
}

TEST(DataFoldersTest, RelativeFoldersAreMadeAbsoluteOnce)
{
    // Only the assets path is asked for here. Asking for the data path would create
    // "relative/data" under the working directory of the test run.
    const DataFolders folders({"relative/data", "relative/assets"});
    EXPECT_TRUE(folders.StreamingAssetsDir().is_absolute());
    EXPECT_EQ(folders.StreamingAssetsDir(), std::filesystem::current_path() / "relative" / "assets");
}

TEST(DataFoldersTest, DataFolderThatCannotBeCreatedIsLoggedOnce)
{
    TempDir dir;
    // A plain file as the parent makes creating the folder fail, even for a user whom permission
    // bits wouldn't stop.
    WriteText(dir / "file", "x");
    const DataFolders folders({dir / "file" / "data", {}});
    host::LogCapture log;
    // Three requests fail in a row but leave one error line, so the object has to remember that it
    // has already reported the problem. The cast drops a result that isn't needed here.
    EXPECT_FALSE(folders.EnsureDataDir());
    EXPECT_FALSE(folders.EnsureDataDir());
    static_cast<void>(folders.DataDir());
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
}

struct DefaultDataCase
{
    const char* name;
    // An absent value removes the variable, while an empty string sets it to nothing. These are
    // different states of the environment, and both must lead to the folder under HOME.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

class DefaultDataFolderTest : public ::testing::TestWithParam<DefaultDataCase>
{
};

TEST_P(DefaultDataFolderTest, FollowsXdg)
{
    const DefaultDataCase& c = GetParam();
    // Both variables are set or removed for each case, so the settings of the user running the
    // tests can't influence the result.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolders::DefaultDataDir(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultDataFolderTest,
    ::testing::Values(
        DefaultDataCase{"XdgDataHome", "/xdg/data", "/home/player", "/xdg/data/stuntdrive"},
        DefaultDataCase{"NoXdg", std::nullopt, "/home/player", "/home/player/.local/share/stuntdrive"},
        DefaultDataCase{"EmptyXdg", "", "/home/player", "/home/player/.local/share/stuntdrive"},
        // XDG: a relative $XDG_DATA_HOME is invalid and ignored.
        DefaultDataCase{"RelativeXdg", "data", "/home/player", "/home/player/.local/share/stuntdrive"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFoldersTest, StreamingAssetsDefaultToEnvironmentThenNextToTheProgram)
{
    {
        ScopedEnv env("STUNT_STREAMING_ASSETS", "/opt/stunt/assets");
        EXPECT_EQ(DataFolders::DefaultStreamingAssetsDir(), "/opt/stunt/assets");
        // The variable is still set at this point, so this also shows that a path given in code
        // beats the environment.
        EXPECT_EQ(DataFolders({{}, "/explicit"}).StreamingAssetsDir(), "/explicit") << "the app's path wins";
    }
    ScopedEnv env("STUNT_STREAMING_ASSETS", std::nullopt);
    // The link /proc/self/exe leads to the running test program, so the expected folder lies
    // beside the test binary and not in the working directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(DataFolders::DefaultStreamingAssetsDir(), exe.parent_path() / "streaming-assets");
}

TEST(FileHelpersTest, SafeFileNames)
{
    // A name is refused when it is empty, is a single dot, or contains two dots in a row, a slash,
    // a backslash or a zero byte. That makes "a..b" unacceptable too, while a leading dot is fine.
    // The last row needs its explicit length of 8; without it the text would end at the zero byte
    // and be tested as plain "nul".
    const std::pair<std::string_view, bool> cases[] = {
        {"com.example.racer#icon.png", true},
        {"com.example.racer%fulladd.png", true},
        {".hidden", true},
        {"a", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"../escape", false},
        {"dir/file", false},
        {"/absolute", false},
        {"dir\\file", false},
        {std::string_view("nul\0byte", 8), false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(host::IsSafeFileName(name), safe) << name;
}

TEST(FileHelpersTest, WriteThenReadKeepsEveryByte)
{
    TempDir dir;
    // The length of 11 is spelled out because the data contains zero bytes; built from the literal
    // alone, the string would stop after eight.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    ASSERT_TRUE(host::WriteFileAtomic(dir / "icon.png", bytes));
    EXPECT_EQ(host::ReadFile(dir / "icon.png"), bytes);

    ASSERT_TRUE(host::WriteFileAtomic(dir / "icon.png", "second"));
    EXPECT_EQ(host::ReadFile(dir / "icon.png"), "second");
    // An empty file reads back as an empty string, which callers can tell apart from the nullopt
    // of a missing file.
    ASSERT_TRUE(host::WriteFileAtomic(dir / "empty", ""));
    EXPECT_EQ(host::ReadFile(dir / "empty"), "");

    // The temporary files are gone once the writes are done.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"empty", "icon.png"}));
}

TEST(FileHelpersTest, MissingFileIsNotAnError)
{
    TempDir dir;
    host::LogCapture log;
    EXPECT_EQ(host::ReadFile(dir / "absent.png"), std::nullopt);
    EXPECT_EQ(host::ReadFile(dir / "absent-dir" / "absent.png"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FileHelpersTest, FailedWriteChangesNothingAndSaysWhy)
{
    TempDir dir;
    host::LogCapture log;
    // The write doesn't create missing parent folders; it fails and leaves the disk as it was.
    EXPECT_FALSE(host::WriteFileAtomic(dir / "missing-folder" / "file", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing-folder"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1);

    // A folder in the way of the rename: the write fails, and nothing of it is left behind.
    std::filesystem::create_directories(dir / "taken" / "child");
    EXPECT_FALSE(host::WriteFileAtomic(dir / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "child"));
    // One entry is left, the folder "taken". A forgotten temporary file would make it two.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);
}

} // namespace
