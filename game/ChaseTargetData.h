#pragma once
// ChaseTargetData: the small component on every spawnable car that the chase camera takes as its
// target. Both values are authored per car; no part of the game writes them. Main thread only.

#include "host/core/Component.h"

class ChaseTargetData : public host::ComponentOf<ChaseTargetData>
{
public:
    float speed = 0.0f; // authored follow speed hint for the camera
    int direction = 0;  // authored follow direction hint for the camera
};
