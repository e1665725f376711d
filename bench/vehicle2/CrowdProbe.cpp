// Crowd probe: the benchmarks' crowd of second-family cars (FamilyCrowd), stepped for a count of
// frames under callgrind's control, so that instruction counts and simulated cache misses of a few
// frames can be read without the noise of the wall clock. Usage:
//   crowd_probe_vehicle2 [cars=1000] [settle frames=200] [counted frames=4]
// Under `valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no` two frames run
// instrumented but uncounted (their first touches), then the counted ones; the counts cover those
// frames' fixed steps and frame work (one step a frame). Without valgrind it just runs and prints
// the lead car's speed.

#include "FamilyCrowd.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int cars = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int settle = argc > 2 ? std::atoi(argv[2]) : 200;
    const int counted = argc > 3 ? std::atoi(argv[3]) : 4;
    if (cars <= 0 || settle < 0 || counted <= 0)
    {
        std::fprintf(stderr, "usage: crowd_probe_vehicle2 [cars>0] [settle frames>=0] [counted frames>0]\n");
        return 2;
    }
    bench::FamilyCrowd crowd(cars, settle);
    CALLGRIND_START_INSTRUMENTATION;
    crowd.Step(2);
    CALLGRIND_TOGGLE_COLLECT;
    crowd.Step(counted);
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("mean speed %.2f m/s\n", crowd.MeanSpeed());
    return 0;
}
