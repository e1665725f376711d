/*
 * Starts a program with pipes on its three standard streams, and a pseudo-terminal if asked, then
 * serves them all from one poll loop. Reading and writing have to alternate there, because a child
 * blocked on a full output pipe would stop taking input. The loop normally ends when the child has
 * closed both output pipes, or at the deadline with a kill; after that the child is reaped and its
 * exit code stored. A descriptor variable holds -1 once closed, which lets early returns and
 * normal ones share the same cleanup.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support
{

namespace
{

using Clock = std::chrono::steady_clock;

// Resetting to -1 makes a second call harmless. Otherwise it could close an unrelated file that
// has since been given the same number.
void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Closes whatever descriptors are still open when RunChild returns, on every path.
struct FdCloser
{
    // Pointers rather than values, so the destructor sees which descriptors were opened or closed
    // after this object was made.
    std::vector<int*> fds;
    ~FdCloser()
    {
        for (int* fd : fds)
            CloseFd(*fd);
    }
};

void SetNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Reads what is there; false once the other end is gone (EOF, or EIO on a pty master).
bool Drain(int fd, std::string& into)
{
    char buffer[4096];
    // Reading goes on until the descriptor has nothing more, so it must be non-blocking; on a
    // blocking one this would hang while the child is alive but silent.
    for (;;)
    {
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got > 0)
        {
            into.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return true;
        return false;
    }
}

// The pointers borrow from the given strings, which must stay alive and unchanged until the spawn
// call. The final null marks the end of the list, as posix_spawn requires.
std::vector<char*> CStrings(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildResult RunChild(const ChildRun& run)
{
    ChildResult result;
    // The setting is process-wide and stays after the return. A write to a closed pipe then fails
    // with an error, which the loop answers by closing its end.
    std::signal(SIGPIPE, SIG_IGN); // a child that stops reading early must not kill the test

    std::vector<std::string> environment = run.environment;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    {
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    }

    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    int master = -1;
    int slave = -1;
    const FdCloser closer{{&in[0], &in[1], &out[0], &out[1], &err[0], &err[1], &master, &slave}};
    // Close-on-exec leaves the child with just the copies made for 0, 1 and 2. If it inherited the
    // write end of its own input, it would never see end of file.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return result;
    std::string slaveName;
    if (run.withTerminal)
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        char name[128] = {};
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
            ptsname_r(master, name, sizeof(name)) != 0)
            return result;
        fcntl(master, F_SETFD, FD_CLOEXEC);
        slaveName = name;
        // Holding the slave open keeps the terminal alive between the child's own opens of it: with no
        // slave open the master reads EIO, and closing the master then would hang up on the child.
        slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave < 0)
            return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    if (run.withTerminal)
    {
        // The child is a session leader without a terminal, so opening the pty (no O_NOCTTY) makes it
        // the child's controlling terminal, which is what /dev/tty then reaches.
        posix_spawn_file_actions_addopen(&actions, 3, slaveName.c_str(), O_RDWR, 0);
        // Descriptor 3 serves just to open the terminal; the session keeps it after the close.
        // This comes after the three copies, so reusing number 3 cannot destroy a pipe end that is
        // still needed.
        posix_spawn_file_actions_addclose(&actions, 3);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so SIGPIPE is set back to its default for the
    // child, which then behaves as it would when started from a shell.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv = CStrings(run.args);
    std::vector<char*> envp = CStrings(environment);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, run.args.at(0).c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must drop the child's ends: while it held a write end of the output pipes,
    // reading them would never report end of file.
    CloseFd(in[0]);
    CloseFd(out[1]);
    CloseFd(err[1]);
    if (spawned != 0)
        return result;
    result.started = true;

    SetNonBlocking(in[1]);
    SetNonBlocking(out[0]);
    SetNonBlocking(err[0]);
    if (master >= 0)
        SetNonBlocking(master);
    std::size_t written = 0;
    if (run.input.empty())
        CloseFd(in[1]);
    std::size_t step = 0;
    std::size_t seen = 0; // terminal text before this was matched by earlier steps

    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long long>(run.timeoutSeconds * 1000.0));
    while (out[0] >= 0 || err[0] >= 0)
    {
        if (Clock::now() > deadline)
        {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[4];
        int count = 0;
        const auto watch = [&](int fd, short events)
        {
            if (fd >= 0)
                fds[count++] = {fd, events, 0};
        };
        watch(out[0], POLLIN);
        watch(err[0], POLLIN);
        watch(in[1], POLLOUT);
        watch(master, POLLIN);
        // The 50 ms limit brings the loop back to the deadline check even when nothing happens.
        // The results per descriptor are not examined, since non-blocking reads and writes find
        // out for themselves.
        if (poll(fds, static_cast<nfds_t>(count), 50) < 0 && errno != EINTR)
            break;

        if (out[0] >= 0 && !Drain(out[0], result.out))
            CloseFd(out[0]);
        if (err[0] >= 0 && !Drain(err[0], result.err))
            CloseFd(err[0]);
        if (master >= 0 && !Drain(master, result.terminal))
            CloseFd(master);
        if (in[1] >= 0)
        {
            // A pipe may take just part of the text: if 65536 of 100000 bytes go in, the next pass
            // continues at offset 65536.
            const ssize_t put = write(in[1], run.input.data() + written, run.input.size() - written);
            if (put > 0)
                written += static_cast<std::size_t>(put);
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == run.input.size())
                CloseFd(in[1]);
        }
        while (master >= 0 && step < run.terminalScript.size())
        {
            const TerminalStep& next = run.terminalScript[step];
            const std::size_t at = result.terminal.find(next.expect, seen);
            if (at == std::string::npos)
                break;
            // Moving past the match keeps a later step from matching the same prompt again, even
            // when both expect the same words.
            seen = at + next.expect.size();
            if (write(master, next.send.data(), next.send.size()) < 0)
                break;
            ++step;
        }
    }
    // Picks up what the child wrote to the terminal after the last pass, just before its outputs
    // closed.
    if (master >= 0)
        Drain(master, result.terminal);
    CloseFd(in[1]);
    CloseFd(out[0]);
    CloseFd(err[0]);

    int status = 0;
    for (;;)
    {
        // The child may close its outputs and still run, so this asks without blocking and keeps
        // the deadline in force.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return result;
        if (Clock::now() > deadline + std::chrono::seconds(5))
        {
            result.timedOut = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        // After a kill in the loop above, timedOut is already set and no second signal is sent
        // here.
        if (Clock::now() > deadline && !result.timedOut)
        {
            result.timedOut = true;
            kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal has no exit code, so the default of -1 stays.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace testing_support
