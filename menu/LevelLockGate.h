#pragma once
// LevelLockGate: keeps a level button from being pressed while its lock is shown. The menu takes a
// lock away by hiding it (MainMenuScript_734's lock refresh); the gate follows that every frame, so a
// locked level can be neither tapped nor clicked, and its button is drawn greyed. Sits on the level
// button's object. Does not own the lock. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

class LevelLockGate : public host::ComponentOf<LevelLockGate>
{
public:
    host::Handle<host::GameObject> lockObject; // the lock drawn over this button

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
