/*
 * Judges address strings by text and path work alone, holding no state. ResolveFileAddress asks
 * AddressScheme first, then drops the host part, decodes escapes, refuses NUL bytes and '..',
 * resolves symlinks and finally compares the result with the given roots. The order matters: the
 * checks must see the decoded path that the file system would see, so nothing escaped can slip
 * past them.
 */
#include "host/platform/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace host
{

namespace
{
char Lower(char c)
{
    // The cast is needed because tolower is undefined for negative values other than EOF, and a
    // plain char above 127 may be negative.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Decodes valid "%XX" escapes; a '%' not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Both digits must exist: in "%4" the index test gives 2 < 2, so the '%' is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size())
        {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0)
            {
                // "%41" gives 4 * 16 + 1 = 65, 'A'. The text is decoded once only: "%2541" becomes
                // "%41" and stays so.
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Compares whole segments, so "a/../b" is caught while "a..b" passes. With no further '/', end is
// the path's size and start moves past it, which ends the loop.
bool HasDotDotSegment(std::string_view path)
{
    std::size_t start = 0;
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Works on path components, not on a string prefix: for root /data, the file /data/a gives "a",
// but /database/a gives "../database/a" and is refused. The root itself gives "." and does not
// count as inside. Both paths must already be canonical, since this is purely lexical.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root)
{
    const std::filesystem::path relative = file.lexically_relative(root);
    if (relative.empty() || relative == ".")
        return false;
    return *relative.begin() != "..";
}
} // namespace

std::string AddressScheme(std::string_view url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return {};
    std::string scheme;
    for (char c : url.substr(0, colon))
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        scheme.push_back(Lower(c));
    }
    return scheme;
}

std::string LoggableAddress(std::string_view url)
{
    std::size_t start = 0;
    if (const std::size_t marker = url.find("://"); marker != std::string_view::npos)
    {
        start = marker + 3;
        const std::size_t authorityEnd = std::min(url.find_first_of("/?#", start), url.size());
        const std::size_t at = url.substr(start, authorityEnd - start).rfind('@');
        if (at != std::string_view::npos)
            return std::string(url.substr(0, start)) + LoggableAddress(url.substr(start + at + 1));
    }
    const std::size_t cut = url.find_first_of("?#", start);
    return std::string(url.substr(0, cut));
}

FileAddressCheck ResolveFileAddress(std::string_view url, std::initializer_list<std::filesystem::path> roots)
{
    FileAddressCheck check;
    if (AddressScheme(url) != "file")
    {
        check.reason = "not a file address";
        return check;
    }
    std::string_view rest = url.substr(5); // after "file:"
    if (rest.starts_with("//"))
    {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !EqualsNoCase(host, "localhost"))
        {
            check.reason = "a file address must name a local path";
            return check;
        }
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    if (!rest.starts_with("/"))
    {
        check.reason = "a file address must hold an absolute path";
        return check;
    }

    const std::string path = PercentDecode(rest);
    if (path.find('\0') != std::string::npos)
    {
        check.reason = "the path holds a NUL byte";
        return check;
    }
    if (HasDotDotSegment(path))
    {
        check.reason = "'..' is not allowed in a file address";
        return check;
    }

    std::error_code ec;
    // Symlinks are followed before the comparison, so a link inside a root is judged by its
    // target. A file that does not exist still resolves, and fails later when it is read.
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    if (ec)
    {
        check.reason = "cannot resolve the path: " + ec.message();
        return check;
    }
    for (const std::filesystem::path& root : roots)
    {
        if (root.empty())
            continue;
        const std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, ec);
        if (!ec && IsInside(file, canonicalRoot))
        {
            check.ok = true;
            check.file = file;
            return check;
        }
    }
    check.reason = "the file lies outside the streaming-assets and data folders";
    return check;
}

} // namespace host
