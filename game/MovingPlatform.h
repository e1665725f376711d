#pragma once
// MovingPlatform: moves a level prop back and forth between start and start + travel, there and
// back once per period, on the fixed step. The prop carries a kinematic body, so a car standing on
// it is carried along (the body's velocity follows the motion). The motion eases in and out at
// either end so a car on it is not thrown off. Positions in the level's root space. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Vector3.h"

class MovingPlatform : public host::ComponentOf<MovingPlatform>
{
public:
    host::Vector3 start;  // position at the start of the motion (m)
    host::Vector3 travel; // offset of the far end (m)
    float period = 4.0f;  // time for one there-and-back (s)

    // Where the platform is at game time t (s) since the level started.
    host::Vector3 PositionAt(float t) const;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    float m_startTime = 0.0f;
};
