#pragma once
// VirtualDisplay: lets a test or benchmark program that needs a window run where no display exists.
// Without $DISPLAY (and not already relaunched), the program runs itself again under
// `xvfb-run -a` (a private virtual X server), started with posix_spawn and a fixed argument list,
// never through a shell, and waits for it. Used from main() of programs, not from game code.
// Main thread only.

namespace host
{

struct RelaunchResult
{
    bool relaunched = false; // the child ran under a virtual X server: exit with exitCode
    int exitCode = 0;
    // No display here and none could be started: run on, and skip what needs a window.
    bool noDisplay = false;
};

RelaunchResult RelaunchUnderVirtualDisplay(int argc, char** argv);

// True when this process can reach an X server (DISPLAY is set).
bool HasDisplay();

} // namespace host
