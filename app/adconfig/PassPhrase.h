#pragma once
// PassPhrase: the document pass phrase of one run of stuntdrive-adconfig, and where it comes from.
//
// Sources, first match wins: --pass-file FILE (its first line), the environment variable
// STUNTDRIVE_AD_PASSPHRASE, a prompt on the controlling terminal with echo off. Never the command line:
// arguments show up in process lists, shell histories and build logs. The text is wiped when the object
// goes away and never appears in a message.
//
// Owns its text. Single-threaded tool code.

#include <optional>
#include <string>
#include <string_view>

namespace adconfig
{

inline constexpr const char* kPassPhraseVariable = "STUNTDRIVE_AD_PASSPHRASE";

class PassPhrase
{
public:
    PassPhrase() = default;
    explicit PassPhrase(std::string_view text) : m_text(text) {}
    // Copies text and wipes the original. (Moving a std::string would leave the characters of a short
    // phrase behind in the source's inline buffer.)
    [[nodiscard]] static PassPhrase TakeFrom(std::string& text);
    ~PassPhrase();
    // Moves copy and wipe, for the same reason as TakeFrom.
    PassPhrase(PassPhrase&& other) noexcept;
    PassPhrase& operator=(PassPhrase&& other) noexcept;
    PassPhrase(const PassPhrase&) = delete;
    PassPhrase& operator=(const PassPhrase&) = delete;

    std::string_view View() const { return m_text; }

private:
    void Wipe();
    std::string m_text;
};

enum class PromptKind
{
    Once,    // deciphering: a wrong phrase only gives an error
    Confirm, // enciphering: a typing slip would make a document nobody can read, so ask twice
};

struct PassPhraseRequest
{
    std::optional<std::string> passFile; // --pass-file
    PromptKind prompt = PromptKind::Once;
};

// The phrase, or empty with a one-line reason in error (which never contains the phrase). An empty
// phrase is refused from every source.
[[nodiscard]] std::optional<PassPhrase> ObtainPassPhrase(const PassPhraseRequest& request,
                                                         std::string& error);

} // namespace adconfig
