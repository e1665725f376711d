#pragma once
// AdLog: how the ad layer reports a failure: one log line "ex-" followed by the failure's text.
// Nothing is ever shown to the player. Main thread only.

#include <string_view>

namespace ads
{

inline constexpr std::string_view kExceptionPrefix = "ex-";

// Logs "ex-" + text.
void LogAdException(std::string_view text);

// Inside a catch block: logs "ex-" + the caught exception's what() ("unknown exception" for one that
// is not a std::exception).
void LogCurrentException();

} // namespace ads
