// stuntdrive-adconfig inspect end to end: the real tool run as a child over a local copy on standard
// input and online copies given as files, its JSON report read back.
#include "../ChildProcess.h"
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using nlohmann::json;
using reader_test::Document;
using reader_test::TempDir;
using reader_test::WriteText;
using testing_support::ChildResult;
using testing_support::ChildRun;

// Runs the inspect command as a separate process and compares its exit code, error text and JSON
// report with documents built in the tests. A test enciphers its documents with the shared phrase,
// writes online copies into the fixture's temporary folder, and hands the local copy to Inspect,
// which passes the phrase through the environment. Stages and ListFromTable then reduce the parsed
// report to string lists that can be compared whole. A run stopped inside the chain still prints a
// report, whereas one that cannot read a source file prints none, so only the former may be
// parsed.
constexpr std::string_view kPhrase = "Insp3ctPhrase42";

std::string Encipher(const std::string& plain)
{
    return EncryptStringSample::StringCipher::Encrypt(plain, kPhrase);
}

class StageChainToolTest : public ::testing::Test
{
protected:
    // The checks in here use EXPECT, so a failed one is recorded and the result still reaches the
    // caller. The exit code is left to the tests, because some expect 0 and others 1.
    ChildResult Inspect(std::vector<std::string> args, const std::string& localCopy)
    {
        ChildRun run;
        run.args = {STUNT_ADCONFIG_TOOL, "inspect"};
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.environment = {"STUNTDRIVE_AD_PASSPHRASE=" + std::string(kPhrase)};
        run.input = localCopy;
        ChildResult result = testing_support::RunChild(run);
        EXPECT_TRUE(result.started);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.out.find(kPhrase), std::string::npos) << "the phrase never appears in the report";
        EXPECT_EQ(result.err.find(kPhrase), std::string::npos);
        return result;
    }

    std::string File(const std::string& name, const std::string& bytes)
    {
        WriteText(dir.path() / name, bytes);
        return (dir.path() / name).string();
    }

    // Keeps the order of the report, so a comparison also checks the order of the stages. The
    // report is const, and indexing a const json object requires the key to exist.
    static std::vector<std::string> Stages(const json& report)
    {
        std::vector<std::string> names;
        for (const json& stage : report["stages"])
            names.push_back(stage["stage"]);
        return names;
    }

    // Rows of other orders are skipped and table order is kept: "fb,admob" in the local copy is
    // expected back as two rows of order 1, giving {"fb", "admob"}.
    static std::vector<std::string> ListFromTable(const json& stage, int order)
    {
        std::vector<std::string> pieces;
        for (const json& row : stage["orderTable"])
            if (row["AdOrder"] == order)
                pieces.push_back(row["AdOrderName"]);
        return pieces;
    }

    TempDir dir;
    // The local copy names an account address nobody serves: --account and --game must win over it.
    const std::string local = Encipher(Document({{{"AdmbBan_ID", "local-banner"},
                                                  {"AO_UR", "http://127.0.0.1:9/never.xml"},
                                                  {"GO_UR", "http://127.0.0.1:9/never.xml"},
                                                  {"Inster_GPAdOrder", "fb,admob"}}}));
};

TEST_F(StageChainToolTest, ReportsEveryStageOfAWholeChain)
{
    const std::string account = File("account.enc", Encipher(Document({{{"Inster_GPAdOrder", "irns"}}})));
    const std::string game =
        File("game.enc", Encipher(Document({{{"CheckAdmb", "t"},
                                             {"AdmbBan_ID", "game-banner"},
                                             {"PakgeA", "http://127.0.0.1/i/com.example.a.png"},
                                             {"CheckAdIcon", "true"}}})));
    // One option is passed as two arguments and the other joined with "=", so this run covers both
    // spellings.
    const ChildResult result = Inspect({"--account", account, "--game=" + game}, local);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json report = json::parse(result.out);

    EXPECT_EQ(Stages(report), (std::vector<std::string>{"local", "Acount", "Global"}));
    const json& stages = report["stages"];
    EXPECT_EQ(stages[0]["properties"]["Admobbanner"], "local-banner");
    EXPECT_EQ(ListFromTable(stages[0], 1), (std::vector<std::string>{"fb", "admob"}));
    // The account list replaces the local one instead of adding to it: neither "fb" nor "admob" is
    // left.
    EXPECT_EQ(ListFromTable(stages[1], 1), (std::vector<std::string>{"irns"}));
    // The account copy has no AdmbBan_ID, so the value of the stage before carries over until the
    // game copy sets its own.
    EXPECT_EQ(stages[1]["properties"]["Admobbanner"], "local-banner");
    EXPECT_EQ(stages[2]["properties"]["Admobbanner"], "game-banner");
    EXPECT_EQ(stages[2]["Iconlist"], json::array({"http://127.0.0.1/i/com.example.a.png"}));
    EXPECT_EQ(stages[2]["FullInst_list"], json::array());
    EXPECT_EQ(stages[0]["log"], json::array({"localcomplete"}));
    EXPECT_EQ(stages[1]["log"], json::array({"Accountcomplete"}));
    // Searched for instead of compared whole, so this stage may log other lines as well.
    EXPECT_NE(std::find(stages[2]["log"].begin(), stages[2]["log"].end(), "globalcomplete"),
              stages[2]["log"].end());
    EXPECT_EQ(report["outcome"]["is_ParsingDone"], true);
    EXPECT_EQ(report["outcome"]["dispatcherCreated"], true);
}

TEST_F(StageChainToolTest, OfflineReadsTheLocalCopyOnly)
{
    const ChildResult result = Inspect({"--offline"}, local);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json report = json::parse(result.out);
    EXPECT_EQ(Stages(report), std::vector<std::string>{"local"});
    EXPECT_EQ(report["outcome"]["dispatcherCreated"], true);
    // The dispatcher exists although parsing is not marked done, so the two flags must not be
    // treated as one.
    EXPECT_EQ(report["outcome"]["is_ParsingDone"], false);
}

TEST_F(StageChainToolTest, AStoppedChainExitsOneWithTheReasonInTheReport)
{
    const struct
    {
        const char* name;
        std::string localCopy;
        std::vector<std::string> args;
        // How many stages are reported before the stop. An undecipherable game copy leaves 2, and
        // its reason is sought in the log of the second.
        std::size_t stages;
        std::string logLine; // in the last stage's log, or in the start log without stages
    } cases[] = {
        {"game copy does not decipher",
         local,
         {"--account", File("a.enc", Encipher(Document({{}}))), "--game", File("g.enc", "not base64 at all")},
         2,
         "ex-No document element found"},
        {"account copy missing on the server",
         local,
         {"--account", "http://127.0.0.1:9/missing.xml"},
         1,
         "filenotfound"},
        {"local copy with another phrase",
         EncryptStringSample::StringCipher::Encrypt(Document({{}}), "Other0Phrase99"),
         {"--offline"},
         0,
         "ex-"},
    };
    for (const auto& c : cases)
    {
        const ChildResult result = Inspect(c.args, c.localCopy);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.err.find("stopped"), std::string::npos) << c.name << ": " << result.err;
        const json report = json::parse(result.out);
        // An ASSERT, because back() below needs a non-empty array.
        ASSERT_EQ(report["stages"].size(), c.stages) << c.name;
        const json& log = c.stages == 0 ? report["startLog"] : report["stages"].back()["log"];
        bool found = false;
        // Compares prefixes, so "ex-" accepts whatever message follows it.
        for (const json& line : log)
            found = found || line.get<std::string>().starts_with(c.logLine);
        EXPECT_TRUE(found) << c.name << ": " << log.dump();
    }
}

TEST_F(StageChainToolTest, AnUnreadableSourceFileIsABadRun)
{
    const ChildResult result = Inspect({"--game", (dir.path() / "absent.enc").string()}, local);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot read"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

} // namespace
