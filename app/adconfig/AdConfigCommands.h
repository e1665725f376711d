#pragma once
// AdConfigCommands: the subcommands of stuntdrive-adconfig, one row each in a dispatch table.
//
// A command gets the pass phrase and the whole of standard input and writes its result to standard
// output; messages go to standard error as one line each and never contain the phrase.
// Single-threaded tool code.

#include "app/adconfig/PassPhrase.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace adconfig
{

enum ExitCode : int
{
    kExitOk = 0,
    kExitFailure = 1, // the command ran and failed (e.g. the document does not decipher)
    kExitUsage = 2,   // bad command line, or no pass phrase to work with
};

struct CommandInput
{
    std::string_view passPhrase;
    std::string_view document; // all of standard input
    // inspect only: where the online copies come from (a file or an address; empty: the documents'
    // own addresses), and whether to run as a device without network.
    std::optional<std::string> account;
    std::optional<std::string> game;
    bool offline = false;
};

struct Subcommand
{
    std::string_view name;
    std::string_view summary; // one line of the usage text
    PromptKind prompt;        // how to ask when the phrase comes from the terminal
    int (*run)(const CommandInput& input);
    bool takesChainOptions = false; // accepts --account, --game and --offline
};

// Every subcommand, in the order the usage text lists them.
std::span<const Subcommand> Subcommands();

const Subcommand* FindSubcommand(std::string_view name);

// Writes all of text to standard output and flushes; false (with a message) when that fails, e.g. on
// a closed pipe or a full disk.
[[nodiscard]] bool WriteOutput(std::string_view text);

// Prints "stuntdrive-adconfig: <message>" on standard error.
void ReportError(std::string_view message);

} // namespace adconfig
