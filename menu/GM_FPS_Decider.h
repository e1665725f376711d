#pragma once
// GM_FPS_Decider: the performance check. When it becomes active it measures the frame rate in
// `count_wait` samples of `frequency` seconds of game time each (frames counted on the host's frame
// clock, elapsed time on real time, so a paused game stalls the check without spoiling a sample),
// averages them, and classes the device against the three frame-rate thresholds of the ad
// configuration: too slow (GlobalScripts::Appquit), low, medium or high. The last three send their
// analytics event and report their tier (0, 1, 2) to the ad dispatcher's performance gate.
//
// The thresholds are read from the dispatcher when it runs, else from the order table by the same
// rule (a value that is not a whole number reads 18); a tier measured before the dispatcher exists
// is applied when it becomes active. It never changes the graphics quality. Measures once per
// activation. Main thread only.

#include "host/core/GameObject.h"

#include <cstdint>

class GM_FPS_Decider final : public host::ComponentOf<GM_FPS_Decider>
{
public:
    int count_wait = 5;     // number of samples, at least 1 (authored)
    float frequency = 1.0f; // length of one sample (s of game time)
    int average_val = 0;    // running sum of the samples, then their average

    void OnEnable() override;

    // The class of an average and what it causes; public so the rule can be checked on its own.
    void Classify(int average);

private:
    host::Routine Sample();
};
