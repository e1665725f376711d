#pragma once
// GrowAndShrink: a pulsing object: its scale (the same on all three axes) moves towards growthBound
// at approachSpeed per second, then back towards shrinkBound, and again, while keepGoing. Starts
// from currentRatio (1) each time it becomes active. Game time. Main thread only.

#include "host/core/Component.h"

class GrowAndShrink : public host::ComponentOf<GrowAndShrink>
{
public:
    float approachSpeed = 0.02f; // (per second)
    float growthBound = 2.0f;
    float shrinkBound = 0.5f;
    float currentRatio = 1.0f;
    bool keepGoing = true;

    void OnEnable() override;
    void Update() override;

private:
    bool m_growing = true;
};
