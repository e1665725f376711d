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

// No replacement character (U+FFFD, what undecodable bytes became) and no control character but
// tab, line feed and carriage return.
bool LooksLikeText(std::string_view text)
{
    if (text.find("\xEF\xBF\xBD") != std::string_view::npos)
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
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
    // The format carries no check of its own beyond the padding, which about one wrong pass phrase in
    // 256 passes by chance; its "text" is then noise with replacement characters. A real document is
    // readable text, so anything else is reported as the failure it is, not printed as a success.
    if (!LooksLikeText(result.plainText))
    {
        ReportError("cannot decipher the document: " +
                    std::string(EncryptStringSample::Describe(EncryptStringSample::DecryptStatus::BadPadding)));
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
