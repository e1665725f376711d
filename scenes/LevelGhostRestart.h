#pragma once
// LevelGhostRestart: the success panel's "beat your ghost" button ("BeatGhostButton"), added beside
// the panel's own next, restart and home buttons. It shows, whenever the panel does, only when this
// scene, level and car have a ghost run saved (the finish just shown saves one when it was a new
// best); a press restarts the attempt the way the panel's restart button does (its ad call and
// overlay included), with the ghost shown on the new attempt even if the "ghost" setting is off.
// Sits on the success panel. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

class CanvasControl_734;

namespace scenes
{

class LevelGhostRestart : public host::ComponentOf<LevelGhostRestart>
{
public:
    host::Handle<CanvasControl_734> canvas;
    host::Handle<host::GameObject> button; // "BeatGhostButton"

    void OnEnable() override;
    // Bound to the button.
    void BeatYourGhost();
};

} // namespace scenes
