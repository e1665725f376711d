/*
 * Chooses one source for the pass phrase and hands the text on as a PassPhrase, whose transfers
 * copy the characters and then wipe the source. The first source present is final: if it fails or
 * is empty, the caller gets an error and no later source is tried.
 */
#include "app/adconfig/PassPhrase.h"

#include "app/adconfig/TerminalPrompt.h"

#include <openssl/crypto.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace adconfig
{

PassPhrase::~PassPhrase()
{
    Wipe();
}

namespace
{
void WipeString(std::string& text)
{
    // Must run before clear(), which only resets the length and leaves the characters in memory.
    // Unlike a plain memset, OPENSSL_cleanse is not optimised away.
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}
} // namespace

PassPhrase PassPhrase::TakeFrom(std::string& text)
{
    PassPhrase phrase(text);
    WipeString(text);
    return phrase;
}

PassPhrase::PassPhrase(PassPhrase&& other) noexcept : m_text(other.m_text)
{
    other.Wipe();
}

PassPhrase& PassPhrase::operator=(PassPhrase&& other) noexcept
{
    // Without this test, assigning an object to itself would wipe the phrase before copying it.
    if (this != &other)
    {
        Wipe();
        m_text = other.m_text;
        other.Wipe();
    }
    return *this;
}

void PassPhrase::Wipe()
{
    WipeString(m_text);
}

namespace
{

// First line of the file, without its line ending ("\n" or "\r\n"), so a phrase file written by any
// editor works.
std::optional<PassPhrase> ReadPassFile(const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        error = "cannot open the pass file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string line;
    // Growing the string would reallocate and leave unwiped copies of the phrase in freed memory;
    // a line of up to 256 characters stays in one buffer.
    line.reserve(256);
    int c = 0;
    // The end of the file also ends the line, so a final newline is optional. Since c is an int, a
    // 0xFF byte stays distinct from EOF.
    while ((c = std::fgetc(file)) != EOF && c != '\n')
        line += static_cast<char>(c);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
    {
        WipeString(line);
        error = "cannot read the pass file " + path;
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
    {
        error = "the pass file " + path + " holds no pass phrase on its first line";
        return std::nullopt;
    }
    return PassPhrase::TakeFrom(line);
}

std::optional<PassPhrase> Prompt(PromptKind kind, std::string& error)
{
    std::string reason;
    std::optional<std::string> first = ReadHiddenLine("Pass phrase of the ad document: ", reason);
    if (!first)
    {
        error = reason + "; set " + kPassPhraseVariable + " or use --pass-file FILE";
        return std::nullopt;
    }
    PassPhrase phrase = PassPhrase::TakeFrom(*first);
    if (phrase.View().empty())
    {
        error = "the pass phrase is empty";
        return std::nullopt;
    }
    if (kind == PromptKind::Confirm)
    {
        std::optional<std::string> second = ReadHiddenLine("Same pass phrase again: ", reason);
        if (!second)
        {
            error = reason;
            return std::nullopt;
        }
        // Held as a PassPhrase so the second entry is wiped on return, whether or not the two
        // match.
        const PassPhrase again = PassPhrase::TakeFrom(*second);
        if (again.View() != phrase.View())
        {
            error = "the two pass phrases differ";
            return std::nullopt;
        }
    }
    return phrase;
}

} // namespace

std::optional<PassPhrase> ObtainPassPhrase(const PassPhraseRequest& request, std::string& error)
{
    if (request.passFile)
        return ReadPassFile(*request.passFile, error);
    // A variable that is set but empty is an error and does not lead to the prompt.
    if (const char* value = std::getenv(kPassPhraseVariable))
    {
        if (*value == '\0')
        {
            error = std::string(kPassPhraseVariable) + " is set but empty";
            return std::nullopt;
        }
        return PassPhrase(value);
    }
    return Prompt(request.prompt, error);
}

} // namespace adconfig
