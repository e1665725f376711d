#include "app/adconfig/AdConfigCommands.h"

#include "app/adconfig/StageChainCommand.h"

#include "ads/StringCipher.h"

#include <cstdio>

namespace adconfig
{

namespace
{

using EncryptStringSample::StringCipher;

int RunEncrypt(const CommandInput& input)
{
    const std::string cipherText = StringCipher::Encrypt(input.document, input.passPhrase);
    if (cipherText.empty())
    {
        ReportError("cannot encipher the document: the system's random source or key derivation failed");
        return kExitFailure;
    }
    // A final newline keeps the file friendly to editors and diffs; the decoder skips it.
    return WriteOutput(cipherText + "\n") ? kExitOk : kExitFailure;
}

int RunDecrypt(const CommandInput& input)
{
    const EncryptStringSample::DecryptResult result =
        StringCipher::TryDecrypt(input.document, input.passPhrase);
    if (result.status != EncryptStringSample::DecryptStatus::Ok)
    {
        ReportError(std::string("cannot decipher the document: ") +
                    EncryptStringSample::Describe(result.status));
        return kExitFailure;
    }
    return WriteOutput(result.plainText) ? kExitOk : kExitFailure;
}

// New subcommands go here: one row each, with the name the user types.
constexpr Subcommand kSubcommands[] = {
    {"encrypt", "encipher the plain document on standard input", PromptKind::Confirm, RunEncrypt},
    {"decrypt", "decipher the document on standard input", PromptKind::Once, RunDecrypt},
    {"inspect", "run the reader's stage chain over the copy on standard input, report JSON", PromptKind::Once,
     RunInspect, true},
};

} // namespace

std::span<const Subcommand> Subcommands()
{
    return kSubcommands;
}

const Subcommand* FindSubcommand(std::string_view name)
{
    for (const Subcommand& command : kSubcommands)
    {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

bool WriteOutput(std::string_view text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (!written || std::fflush(stdout) != 0)
    {
        ReportError("cannot write to standard output");
        return false;
    }
    return true;
}

void ReportError(std::string_view message)
{
    std::fprintf(stderr, "stuntdrive-adconfig: %.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace adconfig
