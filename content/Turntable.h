#pragma once
// Turntable: turns its object about the world's vertical axis at a steady rate on game time, the
// way the garage and the showroom show a car off. Main thread only.

#include "host/core/Component.h"

namespace content
{

class Turntable : public host::ComponentOf<Turntable>
{
public:
    float degreesPerSecond = 30.0f; // positive turns forward towards right (degrees/s)

    void Update() override;
};

} // namespace content
