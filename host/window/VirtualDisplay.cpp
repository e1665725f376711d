/*
 * Gives a program without a display a second run under xvfb-run. The parent passes its own path
 * and arguments plus two environment variables to the child, then blocks until it ends. The child
 * enters the same function, recognises itself by those variables and creates a marker file. That
 * file is how the parent tells an X server that failed to start from a program that ran and
 * returned an error.
 */
#include "host/window/VirtualDisplay.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace host
{
namespace
{

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";
constexpr const char* kChildMark = "STUNT_XVFB_CHILD";     // set in the relaunched child
constexpr const char* kStartedFile = "STUNT_XVFB_STARTED"; // the child touches this file when it runs

bool Exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

std::string SelfPath()
{
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty path, which the caller treats as having no display.
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

} // namespace

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

RelaunchResult RelaunchUnderVirtualDisplay(int argc, char** argv)
{
    RelaunchResult result;
    // Tested before HasDisplay: the child normally has a DISPLAY, and would otherwise return
    // without creating the marker its parent looks for.
    if (const char* mark = std::getenv(kStartedFile); mark != nullptr && std::getenv(kChildMark) != nullptr)
    {
        // We are the relaunched child: tell the parent the virtual server came up.
        if (FILE* f = std::fopen(mark, "w"))
            std::fclose(f);
        result.noDisplay = !HasDisplay();
        return result;
    }
    if (HasDisplay())
        return result;
    const std::string self = SelfPath();
    if (::access(kXvfbRun, X_OK) != 0 || self.empty())
    {
        result.noDisplay = true;
        return result;
    }

    char markTemplate[] = "/tmp/stunt-xvfb-XXXXXX";
    const int fd = ::mkstemp(markTemplate);
    if (fd < 0)
    {
        result.noDisplay = true;
        return result;
    }
    ::close(fd);
    ::unlink(markTemplate); // the child creates it again once it runs
    const std::string mark = markTemplate;

    std::vector<std::string> args = {kXvfbRun, "-a", "-s", "-screen 0 1280x720x24 -nolisten tcp", self};
    // Starts at 1 because self already stands in for argv[0].
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::vector<char*> argvOut;
    // The pointers refer to the strings inside args, so args must not change from here until the
    // spawn. The same holds for env below.
    for (std::string& a : args)
        argvOut.push_back(a.data());
    argvOut.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kChildMark) + "=1");
    env.push_back(std::string(kStartedFile) + "=" + mark);
    std::vector<char*> envOut;
    for (std::string& e : env)
        envOut.push_back(e.data());
    envOut.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawn(&pid, kXvfbRun, nullptr, nullptr, argvOut.data(), envOut.data()) != 0)
    {
        result.noDisplay = true;
        return result;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    const bool started = Exists(mark);
    ::unlink(mark.c_str());
    if (!started)
    {
        // xvfb-run failed before our program ran: no X server can start here.
        result.noDisplay = true;
        return result;
    }
    result.relaunched = true;
    // A child ended by a signal has no exit code of its own and is reported as 1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    return result;
}

} // namespace host
