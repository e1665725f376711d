#pragma once
// Detection: a trigger volume of a level scene that reports what the player's car touches: a fail
// zone (object named "Fail"), the finish (named "Finish") or a coin (tagged "coin"); the three tests
// are made independently, in that order. Only a body whose root object is on layer 11 counts.
//   Fail   — ignored while the level shows panel 3. In "MySceneMobile" the first contact ends the
//            attempt (GameEnded; each zone reports once); in "MyStuntMobile" every contact asks the
//            car's input component to put the car back at its last checkpoint (or its start);
//            in any other scene nothing happens.
//   Finish — the first contact reports the finish (GameCompleted).
//   Coin   — reports a coin (CoinsAdder) and hides the coin, so the car's other colliders touching
//            it in the same step cannot count it again. A coin never sets its own finish flag, so
//            coins keep counting after the finish.
// Reports go to the registered session controller (LevelManager_734::Instance); without one only
// the flags and the coin's visibility change. Leaving a volume does nothing. Callbacks arrive
// inside the fixed step. Main thread only.

#include "host/core/Component.h"
#include "host/physics/CollisionListener.h"

class Detection : public host::ComponentOf<Detection>, public host::CollisionListener
{
public:
    bool GameFailed = false;    // this fail zone has ended the attempt
    bool GameCompleted = false; // this finish has reported the finish

    void OnTriggerEnter(host::Collider& other) override;
};
