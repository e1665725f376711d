#pragma once
// ChildRun: runs one program as a fresh child process and times it from the moment it is started:
// when a given line first appears on its standard output (read through a pipe as it is written), and
// when it exits; with its peak resident memory as the kernel counted it. The child's standard error
// goes to /dev/null. Blocks until the child has exited. Benchmark support, one thread.

#include <string>
#include <vector>

namespace bench_startup
{

struct ChildTimes
{
    bool started = false;
    bool sawMark = false;    // the marker line came
    int exitStatus = -1;     // the child's exit status; -1 when it did not exit normally
    double toMark = 0.0;     // (s) from the start to the marker line
    double toExit = 0.0;     // (s) from the start to the exit
    double peakRssMiB = 0.0; // (MiB) the child's largest resident set
};

ChildTimes RunChild(const std::vector<std::string>& argv, const std::string& markerLine);

// A fresh folder under the temporary folder for one run's data, made empty.
std::string FreshDataDir(const std::string& kind, int run);

} // namespace bench_startup
