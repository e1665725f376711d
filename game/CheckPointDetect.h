#pragma once
// CheckPointDetect: a checkpoint of a level scene. The first time a collider on layer 11 enters it —
// the touching collider's own object's layer counts, not its root's, so a car takes checkpoints only
// with its colliders on the player layer — it stores the car's reset pose in the input component on
// the collider's root: the world position of the checkpoint's first child and the checkpoint's own
// world rotation. Then it plays its sound (an AudioSource on the same object) and is spent for the
// rest of the attempt, so driving back through an older checkpoint never moves the reset pose back.
// A root without the input component leaves the checkpoint untaken. Callbacks arrive inside the
// fixed step. Main thread only.

#include "host/core/Component.h"
#include "host/physics/CollisionListener.h"

class CheckPointDetect : public host::ComponentOf<CheckPointDetect>, public host::CollisionListener
{
public:
    bool once = false; // this checkpoint has been taken

    void OnTriggerEnter(host::Collider& other) override;
};
