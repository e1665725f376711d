#pragma once
// Time: the clocks a frame sees. Game time is scaled by timeScale and stops at 0 (that is how pause
// works); unscaled ("real") time keeps running. Inside a fixed step, time and deltaTime are that
// step's own fixed time and fixed delta. All values in seconds.

#include <cstdint>

namespace host
{

struct Time
{
    float time = 0.0f;              // game time of the current frame or fixed step (s)
    float deltaTime = 0.0f;         // game time since the last frame, or the fixed delta inside a step (s)
    float unscaledTime = 0.0f;      // real time since the world started (s)
    float unscaledDeltaTime = 0.0f; // real time since the last frame (s)
    float fixedDeltaTime = 0.02f;   // length of one physics step (s)
    float fixedTime = 0.0f;         // game time of the last fixed step (s)
    float timeScale = 1.0f;         // 0 pauses game time
    float maximumDeltaTime = 1.0f / 3.0f; // a slower frame is clamped so physics cannot spiral (s)
    std::int64_t frameCount = 0;    // number of the current frame: 1 during the first frame
    bool inFixedStep = false;
};

} // namespace host
