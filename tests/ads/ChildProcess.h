#pragma once
// ChildProcess: runs a program as a child with a fixed argv and environment (posix_spawn, no shell),
// feeds its standard input and collects standard output and error, for end-to-end tests of tools.
//
// The child starts in a session of its own, so it has no controlling terminal unless the test hands it
// one: a pseudo-terminal driven by a short expect/send script. Every wait is bounded; a child that
// overruns is killed and reported as timed out. Test code, one thread.

#include <string>
#include <vector>

namespace testing_support
{

struct TerminalStep
{
    std::string expect; // wait until the terminal has shown this (after the previous step's text) ...
    std::string send;   // ... then type this
};

struct ChildRun
{
    std::vector<std::string> args;        // args[0] is the program's path
    std::vector<std::string> environment; // "NAME=value"; sanitizer options are passed on by RunChild
    std::string input;                    // written to standard input, which is then closed
    bool withTerminal = false;            // give the child a pseudo-terminal as controlling terminal
    std::vector<TerminalStep> terminalScript;
    double timeoutSeconds = 30.0;
};

struct ChildResult
{
    bool started = false;
    bool timedOut = false;
    int exitCode = -1; // -1 when killed by a signal or not started
    std::string out;
    std::string err;
    std::string terminal; // everything the child wrote to its terminal
};

ChildResult RunChild(const ChildRun& run);

} // namespace testing_support
