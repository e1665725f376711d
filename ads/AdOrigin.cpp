/*
 * Holds one process-wide origin and rewrites web addresses to it. SetAdOrigin checks a new origin
 * and stores it without its trailing slash; WithAdOrigin depends on that form when it joins the
 * origin to the rest of an address.
 */
#include "ads/AdOrigin.h"

#include "host/core/Log.h"

namespace ads
{

namespace
{
std::string& Origin()
{
    static std::string origin;
    return origin;
}

// Length of "http://" or "https://" at the start of text, 0 for any other start.
std::size_t SchemeLength(std::string_view text)
{
    if (text.starts_with("http://"))
        return 7;
    if (text.starts_with("https://"))
        return 8;
    return 0;
}
} // namespace

bool IsValidAdOrigin(std::string_view origin)
{
    const std::size_t scheme = SchemeLength(origin);
    if (scheme == 0)
        return false;
    std::string_view host = origin.substr(scheme);
    // Only one slash is dropped; a second one, or a path, fails the character test below.
    if (host.ends_with('/'))
        host.remove_suffix(1);
    if (host.empty())
        return false;
    bool colonSeen = false;
    bool portDigits = false;
    for (const char c : host)
    {
        if (c == ':')
        {
            if (colonSeen)
                return false;
            colonSeen = true;
            continue;
        }
        const bool digit = c >= '0' && c <= '9';
        const bool hostChar =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || digit || c == '.' || c == '-';
        // After the colon only digits pass, before it only host characters.
        if (colonSeen ? !digit : !hostChar)
            return false;
        portDigits = portDigits || (colonSeen && digit);
    }
    return !colonSeen || portDigits;
}

bool SetAdOrigin(std::string_view origin)
{
    if (!origin.empty() && !IsValidAdOrigin(origin))
        return false;
    std::string& stored = Origin();
    stored = std::string(origin);
    if (stored.ends_with('/'))
        stored.pop_back();
    if (!stored.empty())
        host::LogWarning("ads: every ad address now goes to the development origin " + stored);
    return true;
}

const std::string& AdOrigin()
{
    return Origin();
}

std::string WithAdOrigin(std::string_view address)
{
    const std::string& origin = Origin();
    const std::size_t scheme = SchemeLength(address);
    if (origin.empty() || scheme == 0)
        return std::string(address);
    const std::size_t pathStart = address.find_first_of("/?#", scheme);
    const std::string_view rest =
        pathStart == std::string_view::npos ? std::string_view("/") : address.substr(pathStart);
    return origin + std::string(rest);
}

} // namespace ads
