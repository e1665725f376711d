// main() of window_tests: a machine without a display runs the suite again under a private virtual
// X server (xvfb-run). Where none can start, the display tests skip with a message, the rest runs,
// and the program exits with the "skipped" code ctest knows, unless something failed.

#include "WindowTestSupport.h"

#include "host/core/Log.h"
#include "host/window/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace windowtest
{
bool g_noDisplay = false;
bool g_skippedForDisplay = false;
} // namespace windowtest

int main(int argc, char** argv)
{
    const host::RelaunchResult relaunch = host::RelaunchUnderVirtualDisplay(argc, argv);
    if (relaunch.relaunched)
        return relaunch.exitCode;
    windowtest::g_noDisplay = relaunch.noDisplay;
    if (windowtest::g_noDisplay)
        std::fprintf(stderr, "window_tests: no X server can start here; the tests that need a window are skipped\n");
    host::SetLogEchoLevel(host::LogLevel::Warning);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status == 0 && windowtest::g_skippedForDisplay)
        return windowtest::kSkipExitCode;
    return status;
}
