// stuntdrive-adconfig: the publisher's tool that enciphers and deciphers the ad configuration document.
//
//   stuntdrive-adconfig encrypt [--pass-file FILE] < Data.xml > Data.enc
//   stuntdrive-adconfig decrypt [--pass-file FILE] < Data.enc > Data.xml
//   stuntdrive-adconfig inspect [--pass-file FILE] [--account FILE|URL] [--game FILE|URL] [--offline]
//                               < Data.enc > report.json
//   stuntdrive-adconfig serve DIR [--port N]
//
// docs/ad-configuration.md describes the document format and how a release supplies its pass phrase.

#include "app/adconfig/AdConfigCommands.h"
#include "app/adconfig/PassPhrase.h"
#include "app/adconfig/ServeCommand.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace
{

using namespace adconfig;

// The command list is built from Subcommands(), so a new table row appears here by itself. The
// option texts and the serve paragraph are literals and must be edited by hand.
std::string UsageText()
{
    std::string text = "usage: stuntdrive-adconfig <command> [--pass-file FILE] [inspect options]\n"
                       "Reads the document from standard input and writes the result to standard output.\n"
                       "\ncommands:\n";
    for (const Subcommand& command : Subcommands())
    {
        text += "  ";
        text += command.name;
        // Pads names to a ten-character column: "encrypt" has 7 letters and gets 3 spaces. A name
        // of ten or more gets one space; the comparison also keeps the unsigned subtraction from
        // wrapping to a huge count.
        text.append(command.name.size() < 10 ? 10 - command.name.size() : 1, ' ');
        text += command.summary;
        text += '\n';
    }
    text += "\noptions:\n"
            "  --pass-file FILE  take the pass phrase from the first line of FILE\n"
            "  --help            show this text\n"
            "\nserve DIR [--port N]: serves the files of DIR (enciphered copies, promotion images) on\n"
            "  http://127.0.0.1:N (default 8765; 0 picks a free port) for a game started with\n"
            "  --ad-origin; it reads no standard input and needs no pass phrase.\n"
            "\ninspect options:\n"
            "  --account SOURCE  the account-wide copy: an enciphered file or an http(s) address\n"
            "                    (default: the address the local copy names)\n"
            "  --game SOURCE     the game-specific copy, likewise\n"
            "  --offline         run as a device without network: only the local copy is read\n"
            "\nWithout --pass-file the pass phrase comes from the environment variable\n"
            "STUNTDRIVE_AD_PASSPHRASE, or else from a prompt on the terminal (not echoed).\n"
            "It is never taken from the command line.\n"
            "\nexit status: 0 done, 1 the command failed (e.g. the document does not decipher),\n"
            "2 bad command line or no pass phrase.\n";
    return text;
}

// Result of ParseArguments. Command points into the static subcommand table, so it stays valid for
// the whole run; it may be null only when help is set.
struct Invocation
{
    const Subcommand* command = nullptr;
    std::optional<std::string> passFile;
    std::optional<std::string> account;
    std::optional<std::string> game;
    bool offline = false;
    bool chainOption = false; // one of the inspect options was given
    bool help = false;
};

// "--name VALUE" or "--name=VALUE"; false when arg is not this option. A missing or empty value sets
// error.
bool TakeOptionValue(std::string_view name, int argc, char** argv, int& i, std::optional<std::string>& value,
                     std::string& error)
{
    const std::string_view arg = argv[i];
    // The test for '=' keeps longer names apart: "--gamepad" starts with "--game" but continues
    // with 'p', so it is not taken here and ends as an unknown option.
    if (arg != name && !(arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '='))
        return false;
    std::string_view given;
    if (arg == name)
    {
        // Advances the caller's index, so the value is not parsed again as an argument. Whatever
        // follows is taken as it stands: "--account --offline" makes "--offline" the source. At
        // the end of argv, given stays empty and becomes the error below.
        if (i + 1 < argc)
            given = argv[++i];
    }
    else
    {
        given = arg.substr(name.size() + 1);
    }
    if (given.empty())
        error = std::string(name) + " needs a file or an address";
    else
        value = std::string(given);
    // True means the option was recognised, even if its value was bad, so the caller has to look
    // at error as well.
    return true;
}

// "--pass-file" does not match "--pass" here, because the character after the prefix is '-' and
// not '='.
bool LooksLikePassPhraseOption(std::string_view arg)
{
    for (std::string_view name : {"--pass", "--passphrase", "--pass-phrase", "--password", "-p"})
    {
        if (arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '='))
            return true;
    }
    return false;
}

// Parses argv; on a bad command line returns empty with the message in error.
std::optional<Invocation> ParseArguments(int argc, char** argv, std::string& error)
{
    Invocation invocation;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            // Parsing goes on after the help flag, so a bad argument later on the line still fails
            // instead of showing the usage text.
            invocation.help = true;
        }
        else if (arg == "--pass-file" || arg.starts_with("--pass-file="))
        {
            std::string_view value;
            if (arg == "--pass-file")
            {
                if (i + 1 >= argc)
                {
                    error = "--pass-file needs a file name";
                    return std::nullopt;
                }
                value = argv[++i];
            }
            else
            {
                value = arg.substr(std::string_view("--pass-file=").size());
            }
            if (value.empty())
            {
                error = "--pass-file needs a file name";
                return std::nullopt;
            }
            // A repeated option overwrites the earlier value, so the last one wins; --account and
            // --game behave the same way.
            invocation.passFile = std::string(value);
        }
        else if (TakeOptionValue("--account", argc, argv, i, invocation.account, error) ||
                 TakeOptionValue("--game", argc, argv, i, invocation.game, error))
        {
            // Relies on error being empty when parsing starts: text left over from an earlier step
            // would make a good option look like a failure.
            if (!error.empty())
                return std::nullopt;
            invocation.chainOption = true;
        }
        else if (arg == "--offline")
        {
            invocation.offline = true;
            invocation.chainOption = true;
        }
        else if (LooksLikePassPhraseOption(arg))
        {
            // Deliberately not echoing the argument: it may be the phrase itself.
            error = "the pass phrase is never taken from the command line; use STUNTDRIVE_AD_PASSPHRASE, "
                    "--pass-file FILE or the prompt";
            return std::nullopt;
        }
        else if (arg.starts_with("-"))
        {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        else if (invocation.command == nullptr)
        {
            invocation.command = FindSubcommand(arg);
            if (invocation.command == nullptr)
            {
                error = "unknown command " + std::string(arg);
                return std::nullopt;
            }
        }
        else
        {
            error = "unexpected argument " + std::string(arg) + " (the document comes from standard input)";
            return std::nullopt;
        }
    }
    if (!invocation.help && invocation.command == nullptr)
    {
        error = "no command given";
        return std::nullopt;
    }
    // Checked after the loop because options may stand before the command: "--offline encrypt" is
    // refused just like "encrypt --offline". The null test covers --help given without a command.
    if (invocation.chainOption && invocation.command != nullptr && !invocation.command->takesChainOptions)
    {
        error = "--account, --game and --offline are options of inspect only";
        return std::nullopt;
    }
    return invocation;
}

// Appends all of standard input to text. fread returns 0 both at the end of input and on an error,
// so ferror decides which it was; on failure text may hold a partial document.
[[nodiscard]] bool ReadStandardInput(std::string& text)
{
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), stdin)) != 0)
        text.append(buffer, got);
    return std::ferror(stdin) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    // Recognised only as the first argument. It has no row in the subcommand table, so after an
    // option, as in "--offline serve", it is reported as an unknown command.
    if (argc >= 2 && std::string_view(argv[1]) == "serve")
    {
        // The server only hands out files as they are: no phrase is asked for, none is needed.
        ServeOptions serve;
        if (!ParseServeArguments(argc, argv, 2, serve, error))
        {
            ReportError(error + " (see --help)");
            return kExitUsage;
        }
        return RunServe(serve);
    }
    const std::optional<Invocation> invocation = ParseArguments(argc, argv, error);
    if (!invocation)
    {
        ReportError(error + " (see --help)");
        return kExitUsage;
    }
    // Has to come before the command is dereferenced, since with --help it may be null. It also
    // lets the usage text appear without a pass phrase or any input.
    if (invocation->help)
        return WriteOutput(UsageText()) ? kExitOk : kExitFailure;

    // Not null here: without help, ParseArguments succeeds only if it found a command.
    const Subcommand& command = *invocation->command;
    // Obtained before standard input is read, so a missing phrase ends the run with the usage
    // status and leaves the document unread.
    const std::optional<PassPhrase> passPhrase =
        ObtainPassPhrase({invocation->passFile, command.prompt}, error);
    if (!passPhrase)
    {
        ReportError(error);
        return kExitUsage;
    }
    std::string document;
    if (!ReadStandardInput(document))
    {
        ReportError("cannot read standard input");
        return kExitFailure;
    }
    // The phrase and the document are passed as views into locals of main. They hold during this
    // call, and a command that kept them longer would be left with dangling views.
    return command.run(
        {passPhrase->View(), document, invocation->account, invocation->game, invocation->offline});
}
