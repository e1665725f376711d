#pragma once
// VehicleDebug: puts a vehicle of the second family back on its wheels ("Reset Rotation") or at its
// start ("Reset Position", or when it falls below fallLimit). The start is the current level's start
// marker of the level session; without a session (the test course) or with a level index outside the
// session's list it is the vehicle's own pose at activation. Both resets are timed routines that
// settle on the next fixed step. Main thread only. Units: metres, degrees.

#include "host/core/Component.h"
#include "host/core/math/Vector3.h"

class VehicleDebug : public host::ComponentOf<VehicleDebug>
{
public:
    host::Vector3 spawnPos;
    host::Vector3 spawnRot;   // Euler (degrees)
    float fallLimit = -10.0f; // (m)

    void Start() override;
    void Update() override;

    void ResetingFun();  // starts ResetRotation (on-screen button)
    void ResetingFun2(); // starts ResetPosition (on-screen button)
    void StartResetRotation();
    void StartResetPosition();

private:
    bool m_resetting = false;
};
