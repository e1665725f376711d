#pragma once
// TerminalPrompt: reads one line from the controlling terminal with echo switched off, for secrets.
//
// Talks to /dev/tty, not to standard input or output: those carry the document being enciphered. The
// terminal's settings are put back afterwards, also when the user interrupts the prompt with a signal.
// Single-threaded tool code (it installs signal handlers while it waits).

#include <optional>
#include <string>
#include <string_view>

namespace adconfig
{

// The line typed, without its newline; empty with a reason in error when there is no terminal or it
// cannot be read. The caller wipes the returned text when done.
[[nodiscard]] std::optional<std::string> ReadHiddenLine(std::string_view prompt, std::string& error);

} // namespace adconfig
