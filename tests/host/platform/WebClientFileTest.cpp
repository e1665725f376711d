// file:// addresses: served by the web client itself, only from the game's own folders.
#include "host/platform/WebClient.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/DataFolders.h"

#include <gtest/gtest.h>

namespace
{
using host::WebResult;
using platform_test::TempDir;
using platform_test::WriteText;

// One row of the address table: what to ask for and what the finished request must hold. The test
// compares body for failures too, so a refused or failed row carries an empty string and thereby
// checks that no content leaks out.
struct FileCase
{
    const char* name;
    std::string
        address; // "$S" stands for the streaming folder, "$D" for the data folder, "$R" for the temp root
    WebResult result;
    std::string body;
};

// Builds a new folder tree for each row. The "outside" folder is a sibling of the two served ones,
// so its file exists and can be read, and a refusal must come from the address check.
class WebClientFileTest : public ::testing::TestWithParam<FileCase>
{
protected:
    void SetUp() override
    {
        WriteText(dir / "streaming" / "Data.xml", "<doc/>");
        WriteText(dir / "streaming" / "sub dir" / "a b.txt", "spaced");
        // One byte more than the 1024 the test sets as the limit.
        WriteText(dir / "streaming" / "big.bin", std::string(1025, 'x'));
        // The '#' must be read as part of the file name, not as the start of a URL fragment. The
        // explicit length of 5 keeps the trailing NUL, which a plain C string would lose.
        WriteText(dir / "data" / "com.example.racer#icon.png", std::string("\x89PNG\0", 5));
        WriteText(dir / "outside" / "secret.txt", "secret");
        std::filesystem::create_symlink(dir / "outside" / "secret.txt", dir / "streaming" / "link.txt");
    }

    // Replaces each token until none is left, so "$S/Data.xml" becomes the streaming folder's path
    // plus "/Data.xml". The search restarts at the front after each replacement, so a folder path
    // must not itself contain a token.
    std::string Expand(std::string address) const
    {
        for (const auto& [token, path] :
             {std::pair<std::string, std::filesystem::path>{"$S", dir / "streaming"},
              {"$D", dir / "data"},
              {"$R", dir.path()}})
            for (std::size_t at; (at = address.find(token)) != std::string::npos;)
                address.replace(at, token.size(), path.string());
        return address;
    }

    TempDir dir;
    // Initialized from dir, so it must stay declared after it.
    host::DataFolders folders{{dir / "data", dir / "streaming"}};
};

TEST_P(WebClientFileTest, CompletesOnTheNextPoll)
{
    const FileCase& c = GetParam();
    host::WebSettings settings;
    settings.maxResponseBytes = 1024;
    host::WebClient client(folders, settings);

    // Starts before Get so that a warning from either Get or Poll is counted.
    host::LogCapture log;
    auto request = client.Get(Expand(c.address));
    EXPECT_FALSE(request->IsDone()) << "file requests complete in Poll, like network ones";
    client.Poll();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->result, c.result) << host::ToString(request->result) << ": " << request->error;
    EXPECT_EQ(request->Text(), c.body);
    // A file has no HTTP status, so the code stays 0 even on success.
    EXPECT_EQ(request->responseCode, 0);
    if (c.result != WebResult::Success)
    {
        EXPECT_GE(log.Count(host::LogLevel::Warning), 1) << "every refused or failed file read is logged";
    }
}

// Some refused rows name content that does exist: "sub%20dir/../Data.xml" resolves to a served
// file and is still refused for its "..", and "%2e%2e" must be treated like the plain dots it
// decodes to.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebClientFileTest,
    ::testing::Values(
        FileCase{"StreamingAsset", "file://$S/Data.xml", WebResult::Success, "<doc/>"},
        FileCase{"LocalhostForm", "file://localhost$S/Data.xml", WebResult::Success, "<doc/>"},
        FileCase{"SingleSlashForm", "file:$S/Data.xml", WebResult::Success, "<doc/>"},
        FileCase{"DataFolderCacheName", "file://$D/com.example.racer#icon.png", WebResult::Success,
                 std::string("\x89PNG\0", 5)},
        FileCase{"EscapedSpaces", "file://$S/sub%20dir/a%20b.txt", WebResult::Success, "spaced"},
        FileCase{"Missing", "file://$S/missing.xml", WebResult::ConnectionError, ""},
        FileCase{"TooLarge", "file://$S/big.bin", WebResult::TooLarge, ""},
        FileCase{"OutsideTheFolders", "file://$R/outside/secret.txt", WebResult::BadAddress, ""},
        FileCase{"SystemFile", "file:///etc/passwd", WebResult::BadAddress, ""},
        FileCase{"DotDotEscape", "file://$S/../outside/secret.txt", WebResult::BadAddress, ""},
        FileCase{"DotDotThatStaysInside", "file://$S/sub%20dir/../Data.xml", WebResult::BadAddress, ""},
        FileCase{"EscapedDotDot", "file://$S/%2e%2e/outside/secret.txt", WebResult::BadAddress, ""},
        FileCase{"SymlinkOut", "file://$S/link.txt", WebResult::BadAddress, ""},
        FileCase{"OtherHost", "file://fileserver$S/Data.xml", WebResult::BadAddress, ""},
        FileCase{"TheFolderItself", "file://$S", WebResult::BadAddress, ""},
        FileCase{"RelativePath", "file:Data.xml", WebResult::BadAddress, ""},
        FileCase{"EscapedNul", "file://$S/Data.xml%00.png", WebResult::BadAddress, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
