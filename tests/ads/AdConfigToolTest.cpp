// stuntdrive-adconfig end to end: the real executable run as a child with a fixed argv, its input on a
// pipe, its pass phrase from the environment, a file or its terminal.
#include "ChildProcess.h"
#include "CipherFixture.h"

#include "ads/StringCipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

using EncryptStringSample::StringCipher;
using testing_support::ChildResult;
using testing_support::ChildRun;
using testing_support::RunChild;

constexpr const char* kTool = STUNT_ADCONFIG_TOOL;
constexpr std::string_view kPhrase = "Tq9wE4rT6yU1iO3";
// The non-ASCII letter and the line breaks make the round trips prove that bytes survive
// unchanged, not just plain letters.
const std::string kDocument =
    "<AdConfiguration>\n  <ADDIDs AO_N=\"Stünt Devs\" GO_UR=\"http://127.0.0.1/g.xml\" />\n"
    "</AdConfiguration>\n";

// Builds one "NAME=value" entry in the form that ChildRun's environment list expects.
std::string EnvPhrase(std::string_view phrase)
{
    return "STUNTDRIVE_AD_PASSPHRASE=" + std::string(phrase);
}

// Runs the tool without a terminal. The child sees just the entries given here and the sanitizer
// options, so a phrase set in the tester's own shell cannot influence a result. The checks are
// non-fatal because a function that returns a value cannot use the ASSERT forms.
ChildResult Tool(std::vector<std::string> args, std::string input, std::vector<std::string> environment = {})
{
    ChildRun run;
    run.args = {kTool};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.input = std::move(input);
    run.environment = std::move(environment);
    ChildResult result = RunChild(run);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    return result;
}

// True when the first newline is also the last character: "a\n" passes, "a\nb\n" and "a" do not.
// The empty check is needed because for "" both find and size() - 1 give the largest size value
// and would compare equal.
bool IsOneLine(const std::string& text)
{
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// A private scratch folder for pass files, removed afterwards.
class AdConfigToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run in parallel from sharing a folder
        // or deleting each other's files.
        m_folder = std::filesystem::temp_directory_path() /
                   ("stuntdrive-adconfig-test-" + std::to_string(getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    // The framework calls this after a failed ASSERT in the test body too, so the folder does not
    // stay behind.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string WriteFile(const std::string& name, const std::string& content)
    {
        const std::filesystem::path path = m_folder / name;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before a child opens the file. Binary mode keeps the CRLF case exact.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::filesystem::path m_folder;
};

TEST_F(AdConfigToolTest, EncryptThenDecryptRoundTripsThroughTheEnvironmentPhrase)
{
    const ChildResult enciphered = Tool({"encrypt"}, kDocument, {EnvPhrase(kPhrase)});
    ASSERT_EQ(enciphered.exitCode, 0) << enciphered.err;
    EXPECT_EQ(enciphered.err, "");
    EXPECT_EQ(enciphered.out.find(kDocument), std::string::npos);
    // Deciphering with the library as well as with the tool catches a mistake that the tool makes
    // in both directions, which a pure round trip would hide.
    EXPECT_EQ(StringCipher::Decrypt(enciphered.out, kPhrase), kDocument) << "readable by the game's cipher";

    const ChildResult deciphered = Tool({"decrypt"}, enciphered.out, {EnvPhrase(kPhrase)});
    ASSERT_EQ(deciphered.exitCode, 0) << deciphered.err;
    EXPECT_EQ(deciphered.out, kDocument);
}

TEST_F(AdConfigToolTest, PassFileGivesItsFirstLineAndWinsOverTheEnvironment)
{
    // The contents differ in how the first line ends, and the last case also covers the form with
    // the file name joined to the option by an equals sign.
    const struct
    {
        const char* name;
        std::string content;
        std::vector<std::string> args;
    } cases[] = {
        {"newline", std::string(kPhrase) + "\n", {"--pass-file"}},
        {"CRLF and more lines", std::string(kPhrase) + "\r\nsecond line\n", {"--pass-file"}},
        {"no final newline", std::string(kPhrase), {"--pass-file="}},
    };
    for (const auto& c : cases)
    {
        const std::string file = WriteFile("phrase.txt", c.content);
        std::vector<std::string> args = {"encrypt"};
        if (c.args[0] == "--pass-file=")
            args.push_back("--pass-file=" + file);
        else
            args.insert(args.end(), {"--pass-file", file});
        // The environment carries a different phrase on purpose: output that deciphers with
        // kPhrase proves that the file was used.
        const ChildResult result = Tool(args, kDocument, {EnvPhrase("not the phrase")});
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        EXPECT_EQ(StringCipher::Decrypt(result.out, kPhrase), kDocument) << c.name;
    }
}

TEST_F(AdConfigToolTest, DecryptFailureExitsOneWithOneLineOnStderr)
{
    // The input is enciphered in this process, so a failure below comes from the tool's decrypt
    // alone. The truncated case keeps 88 characters, a multiple of four, so what is left still
    // consists of whole Base64 groups.
    const std::string enciphered = StringCipher::Encrypt(kDocument, kPhrase);
    const struct
    {
        const char* name;
        std::string input;
        std::string phrase;
    } cases[] = {
        {"wrong pass phrase", enciphered, "Tq9wE4rT6yU1iO4"},
        {"not Base64", "<AdConfiguration/>", std::string(kPhrase)},
        {"empty input", "", std::string(kPhrase)},
        {"truncated", enciphered.substr(0, 88), std::string(kPhrase)},
    };
    for (const auto& c : cases)
    {
        const ChildResult result = Tool({"decrypt"}, c.input, {EnvPhrase(c.phrase)});
        // Exit code 1 stands for input that cannot be deciphered; the tests below expect 2 for a
        // bad command line or an unusable phrase.
        EXPECT_EQ(result.exitCode, 1) << c.name;
        // Nothing may reach standard output on failure, or a script that redirects it would keep a
        // partial document.
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_TRUE(IsOneLine(result.err)) << c.name << ": " << result.err;
        EXPECT_EQ(result.err.find(c.phrase), std::string::npos) << c.name << ": the phrase leaked";
    }
}

TEST_F(AdConfigToolTest, BadCommandLinesExitTwoAndNeverEchoAPhraseArgument)
{
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {"no command", {}, "no command"},
        {"unknown command", {"inspectt"}, "unknown command"},
        {"phrase as an option",
         {"encrypt", "--passphrase", "Hunter2Hunter2x"},
         "never taken from the command line"},
        {"phrase as option=value",
         {"decrypt", "--pass=Hunter2Hunter2x"},
         "never taken from the command line"},
        {"pass file without a name", {"encrypt", "--pass-file"}, "--pass-file needs a file name"},
        {"unknown option", {"encrypt", "--verbose"}, "unknown option"},
        {"a file argument", {"encrypt", "Data.xml"}, "standard input"},
        {"missing pass file", {"encrypt", "--pass-file", "/nonexistent/phrase"}, "/nonexistent/phrase"},
    };
    for (const auto& c : cases)
    {
        // Input and environment phrase are both valid, so each refusal is due to the arguments
        // alone.
        const ChildResult result = Tool(c.args, kDocument, {EnvPhrase(kPhrase)});
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_TRUE(IsOneLine(result.err)) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << c.name << ": " << result.err;
        // Searching for the start of the sample phrase also catches a message that repeats just
        // part of the argument.
        EXPECT_EQ(result.err.find("Hunter2"), std::string::npos) << c.name;
    }
}

TEST_F(AdConfigToolTest, EmptyPhrasesAreRefused)
{
    // The first line is empty and the second is not, so this also proves that the tool does not go
    // on to a later line in search of a phrase.
    const std::string emptyFile = WriteFile("empty.txt", "\nsecond line\n");
    EXPECT_EQ(Tool({"encrypt"}, kDocument, {"STUNTDRIVE_AD_PASSPHRASE="}).exitCode, 2);
    // No environment entry is given here, so the file is the only source of a phrase.
    EXPECT_EQ(Tool({"encrypt", "--pass-file", emptyFile}, kDocument).exitCode, 2);
}

TEST_F(AdConfigToolTest, HelpListsTheCommandsAndThePhraseSources)
{
    const ChildResult result = Tool({"--help"}, "");
    EXPECT_EQ(result.exitCode, 0);
    // The words are looked for on standard output, since help that was asked for is a result and
    // not an error.
    for (const char* word : {"encrypt", "decrypt", "--pass-file", "STUNTDRIVE_AD_PASSPHRASE", "terminal"})
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
}

TEST_F(AdConfigToolTest, WithoutAnyPhraseSourceOrTerminalItSaysWhatToSet)
{
    // Neither a variable nor a terminal is available, so the tool has nothing to prompt on and
    // must give up at once; waiting would trip the timeout check in Tool.
    const ChildResult result = Tool({"encrypt"}, kDocument);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("STUNTDRIVE_AD_PASSPHRASE"), std::string::npos) << result.err;
}

// --- The terminal prompt, through a pseudo-terminal. ------------------------------------------------

ChildResult ToolOnTerminal(const std::string& command, const std::string& input,
                           std::vector<testing_support::TerminalStep> script)
{
    // The environment stays empty, which leaves the terminal as the only source of the phrase,
    // while the document still arrives through the standard input pipe.
    ChildRun run;
    run.args = {kTool, command};
    run.input = input;
    run.withTerminal = true;
    run.terminalScript = std::move(script);
    run.timeoutSeconds = 20.0;
    ChildResult result = RunChild(run);
    EXPECT_TRUE(result.started);
    // A prompt that never appears leaves the script stuck and the child waiting until it is
    // killed, so the message shows how far the terminal got.
    EXPECT_FALSE(result.timedOut) << "terminal so far: " << result.terminal;
    return result;
}

TEST(AdConfigToolTerminalTest, DecryptAsksOnceWithoutEcho)
{
    const std::string enciphered = StringCipher::Encrypt(kDocument, kPhrase);
    const ChildResult result =
        ToolOnTerminal("decrypt", enciphered, {{"Pass phrase", std::string(kPhrase) + "\n"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kDocument);
    // Seeing the prompt first proves that terminal output was captured; otherwise the echo check
    // below could pass on an empty string.
    EXPECT_NE(result.terminal.find("Pass phrase"), std::string::npos);
    // With echo on, the terminal would copy the typed characters back to the master side, where
    // they would show up in this text.
    EXPECT_EQ(result.terminal.find(kPhrase), std::string::npos) << "echoed: " << result.terminal;
}

TEST(AdConfigToolTerminalTest, EncryptAsksTwiceAndRefusesTwoDifferentAnswers)
{
    // The second step is matched only in text after the first prompt, so each answer goes to its
    // own question.
    const ChildResult confirmed = ToolOnTerminal(
        "encrypt", kDocument,
        {{"Pass phrase", std::string(kPhrase) + "\n"}, {"again", std::string(kPhrase) + "\n"}});
    ASSERT_EQ(confirmed.exitCode, 0) << confirmed.err;
    EXPECT_EQ(StringCipher::Decrypt(confirmed.out, kPhrase), kDocument);
    EXPECT_EQ(confirmed.terminal.find(kPhrase), std::string::npos) << "echoed: " << confirmed.terminal;

    // The answers differ this time, and the tool must refuse before it writes any enciphered
    // output.
    const ChildResult differing = ToolOnTerminal(
        "encrypt", kDocument, {{"Pass phrase", std::string(kPhrase) + "\n"}, {"again", "something else\n"}});
    EXPECT_EQ(differing.exitCode, 2);
    EXPECT_EQ(differing.out, "");
    EXPECT_NE(differing.err.find("differ"), std::string::npos) << differing.err;
}

} // namespace
