#pragma once
// CarTurntable: turns its object slowly about the up axis, so the garage shows the car from every
// side. It counts real time: the preview keeps turning whatever the time scale was left at.
// Main thread only.

#include "host/core/Component.h"

class CarTurntable : public host::ComponentOf<CarTurntable>
{
public:
    float degreesPerSecond = 24.0f; // (degrees/s), positive turns forward towards right

    void Update() override;
};
