#pragma once
// SuspensionWheelBolide: suspension parts that follow a four-wheeled car's visual wheels: after all
// motion each part moves to its wheel's position, and the two front hubs turn (about the vertical
// only) to face away from their look points, easing by frame time x trunSpeed of the way (all of it
// at 20 frames per second or fewer). On the car; does not own the parts. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

class SuspensionWheelBolide : public host::ComponentOf<SuspensionWheelBolide>
{
public:
    using Part = host::Handle<host::GameObject>;
    Part wheelFL, wheelFR, wheelBL, wheelBR;
    Part suspensionFL, suspensionFR, suspensionBL, suspensionBR;
    Part wheelLook_FL, wheelLook_FR;
    Part susLook_FL, susLook_FR;
    float trunSpeed = 20.0f;

    void LateUpdate() override;
};
