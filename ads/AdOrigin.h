#pragma once
// AdOrigin: the development origin that replaces scheme and host of every ad address, so a
// publisher can point a running game at the documents and images of a local server
// (`stuntdrive --ad-origin http://127.0.0.1:8765`, see docs/ad-serving.md) before shipping them.
//
// Empty (the default, and always in a shipped game): addresses are used as they stand. The origin
// is process-wide, set once at launch by the app. Only http and https addresses are rewritten; the
// shipped copy ("file://") and anything else stay as they are. Main thread only.

#include <string>
#include <string_view>

namespace ads
{

// True when origin is "http://HOST" or "https://HOST", optionally with ":PORT" and one trailing
// "/", and nothing else (no path, query, user or fragment).
[[nodiscard]] bool IsValidAdOrigin(std::string_view origin);

// Sets the origin (a valid one, or "" to switch the rewrite off) and logs it when set. False, and
// nothing changes, for an invalid origin.
bool SetAdOrigin(std::string_view origin);
const std::string& AdOrigin();

// address with its scheme and host (port included) replaced by the origin; address itself when no
// origin is set or the address is not http(s).
[[nodiscard]] std::string WithAdOrigin(std::string_view address);

} // namespace ads
