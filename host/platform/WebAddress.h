#pragma once
// WebAddress: the address checks of WebClient — scheme, log form, and where a file address may point.
//
// A file address is served only from inside the folders the game owns (streaming assets, data), so a
// document downloaded from the network can never make the game read an arbitrary file. "#" and "?"
// are kept as part of a file path (the image cache names files "package#icon.png"); "%XX" escapes are
// decoded first and ".." segments are refused outright, escaped or not. Pure functions; any thread.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host
{

// The lower-case scheme of url ("https"), or "" when url does not start with one.
std::string AddressScheme(std::string_view url);

// url without its user name, password, query and fragment: safe to write to the log.
std::string LoggableAddress(std::string_view url);

struct FileAddressCheck
{
    bool ok = false;
    std::filesystem::path file; // the local file, symlinks resolved, when ok
    std::string reason;         // why the address was refused, when not ok
};

// Maps "file:///path" (or "file://localhost/path", "file:/path") to a file inside one of roots.
FileAddressCheck ResolveFileAddress(std::string_view url, std::initializer_list<std::filesystem::path> roots);

} // namespace host
