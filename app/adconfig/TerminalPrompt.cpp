/*
 * Reads a line from the controlling terminal with echo off and undoes each change in reverse
 * order. ReadHiddenLine saves the settings, publishes them in two globals, installs the signal
 * handlers and then hides the input. The handler reads those globals, so they must be set before
 * it is installed and stay valid until it is removed. Because they are shared, one prompt can run
 * at a time.
 */
#include "app/adconfig/TerminalPrompt.h"

#include <openssl/crypto.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace adconfig
{

namespace
{

// What the signal handler needs to give the terminal its echo back before the process ends.
int g_terminal = -1;
termios g_saved{};

constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof(kRestoredSignals) / sizeof(kRestoredSignals[0]);

// Raises the signal again under its default action, so the parent process sees a death by signal
// and not a normal exit. The signal is blocked while its handler runs, so the raised one takes
// effect on return. The flush drops a half-typed phrase, which the shell would otherwise read.
extern "C" void RestoreTerminalAndRaise(int signal)
{
    if (g_terminal >= 0)
        tcsetattr(g_terminal, TCSAFLUSH, &g_saved);
    struct sigaction defaults
    {
    };
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    sigaction(signal, &defaults, nullptr);
    raise(signal);
}

// write may take just part of the text, so the loop continues with the rest. Errors other than an
// interruption end it silently.
void WriteAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

std::optional<std::string> ReadHiddenLine(std::string_view prompt, std::string& error)
{
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
    {
        error = "no terminal to ask for the pass phrase";
        return std::nullopt;
    }
    termios saved{};
    if (tcgetattr(terminal, &saved) != 0)
    {
        error = std::string("cannot read the terminal settings: ") + std::strerror(errno);
        close(terminal);
        return std::nullopt;
    }

    // Set before the handlers go in, so a signal arriving right after finds the terminal to
    // restore.
    g_terminal = terminal;
    g_saved = saved;
    struct sigaction restore
    {
    };
    restore.sa_handler = RestoreTerminalAndRaise;
    sigemptyset(&restore.sa_mask);
    struct sigaction previous[kSignalCount]
    {
    };
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kRestoredSignals[i], &restore, &previous[i]);

    termios hidden = saved;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // Line mode lets the terminal handle backspace itself, so the reads below get the line as
    // corrected, after Enter.
    hidden.c_lflag |= ICANON;
    // Echo goes off before the prompt appears, so nothing typed after the prompt is ever shown.
    const bool hiddenOk = tcsetattr(terminal, TCSAFLUSH, &hidden) == 0;
    std::optional<std::string> line;
    if (!hiddenOk)
    {
        error = std::string("cannot switch the terminal echo off: ") + std::strerror(errno);
    }
    else
    {
        WriteAll(terminal, prompt);
        std::string text;
        text.reserve(256); // fewer reallocations leave fewer stale copies of the phrase behind
        bool ended = false;
        while (!ended)
        {
            char c = 0;
            const ssize_t got = read(terminal, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                error = std::string("cannot read the terminal: ") + std::strerror(errno);
                break;
            }
            // Ctrl+D on an empty line gives got == 0 and yields an empty string, which differs
            // from the nullopt of a failed read.
            if (got == 0 || c == '\n')
                ended = true;
            else
                text += c;
        }
        if (ended)
            line = text;
        // A plain overwrite of a dying string could be optimized away; this call is not. It runs
        // after a failed read too. The copy in line is left for the caller to wipe.
        OPENSSL_cleanse(text.data(), text.size());
        tcsetattr(terminal, TCSAFLUSH, &saved);
        WriteAll(terminal, "\n"); // the user's Enter was not echoed either
    }

    // The handlers go after the echo is back, so a signal in between still finds a handler that
    // restores the terminal.
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kRestoredSignals[i], &previous[i], nullptr);
    g_terminal = -1;
    close(terminal);
    return line;
}

} // namespace adconfig
