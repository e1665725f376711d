// main() of window_tests: a machine without a display runs the suite again under a private virtual
// X server (xvfb-run). Where none can start, the display tests skip with a message, the rest runs,
// and the program exits with the "skipped" code ctest knows, unless something failed.

#include "WindowTestSupport.h"

#include "host/core/Log.h"
#include "host/window/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>

// Mesa's GL driver and D-Bus (which SDL's video layer starts) keep small process-lifetime
// allocations that the leak checker reports at exit; they are not the game's. The driver is unloaded
// when the last window closes, which would leave its frames nameless, so the test keeps it mapped.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}

namespace
{
void KeepGlDriverMapped()
{
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        (void)dlopen(library, RTLD_LAZY | RTLD_NODELETE);
}
} // namespace
#endif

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
#ifdef __SANITIZE_ADDRESS__
    KeepGlDriverMapped();
#endif
    if (windowtest::g_noDisplay)
        std::fprintf(stderr,
                     "window_tests: no X server can start here; the tests that need a window are skipped\n");
    host::SetLogEchoLevel(host::LogLevel::Warning);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status == 0 && windowtest::g_skippedForDisplay)
        return windowtest::kSkipExitCode;
    return status;
}
