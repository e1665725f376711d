#pragma once
// ChaseCamera: the camera rig that follows the player's car from behind and above.
//
// The game sets its target (the spawned car's ChaseTargetData) and the player-car code writes its
// minimum third-person field of view while a boost runs; how it follows is its own business. This one
// keeps a point `distance` behind and `height` above the target, eases towards it on game time, looks
// at the car and opens the Camera on its object to at least minThirdPersonFov. A stand-in for the
// platform's chase camera with the interface the game expects. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

class ChaseTargetData;

class ChaseCamera : public host::ComponentOf<ChaseCamera>
{
public:
    host::Handle<ChaseTargetData> target;
    float distance = 7.0f;           // behind the target (m)
    float height = 2.6f;             // above the target (m)
    float lookHeight = 1.0f;         // aim point above the target's origin (m)
    float followRate = 6.0f;         // share of the remaining way covered per second (1/s)
    float baseFieldOfView = 60.0f;   // (degrees)
    float minThirdPersonFov = 60.0f; // written by the player car's boost (degrees)
    // Off where a camera rig on the same object moves the camera (the level's player-car rig): this
    // component then keeps the target and the field of view only.
    bool movesCamera = true;

    void SetTarget(ChaseTargetData* newTarget);
    void LateUpdate() override;

private:
    bool m_placed = false; // snaps to the first target pose instead of sweeping across the level
};
