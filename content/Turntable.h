#pragma once
// Turntable: turns its object about the world's vertical axis at a steady rate, the way the garage
// and the showroom show a car off. On game time, or on real time when realTime is set (the garage's
// preview keeps turning whatever the time scale was left at). Main thread only.

#include "host/core/Component.h"

namespace content
{

class Turntable : public host::ComponentOf<Turntable>
{
public:
    float degreesPerSecond = 30.0f; // positive turns forward towards right (degrees/s)
    bool realTime = false;

    void Update() override;
};

} // namespace content
