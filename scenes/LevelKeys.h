#pragma once
// LevelKeys: the level's keys beyond driving. Escape (also the game pad's Start), the Pause key and
// the pause key (P unless rebound) press the pause button on the play panel or the resume button on
// the pause panel: exactly what a press of those buttons does, their overlay and ad call included.
// The restart key (T unless rebound) restarts the attempt from the play, pause, success or failure
// panel, the way that panel's restart button does; the mute key (M unless rebound) silences every
// sound and brings it back, without touching the volume the menu set. The three are game keys of the
// key bindings: the input rig reads them through whatever keys the player bound on the controls page
// (host/ui/KeyBindings.h). Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/KeyCode.h"

class CanvasControl_734;
namespace host
{
class Button;
}

namespace scenes
{

class LevelKeys : public host::ComponentOf<LevelKeys>
{
public:
    host::Handle<CanvasControl_734> canvas;
    host::Handle<host::Button> pauseButton;  // on the play panel
    host::Handle<host::Button> resumeButton; // on the pause panel

    int pauseKey = host::KeyCode::P;
    int restartKey = host::KeyCode::T;
    int muteKey = host::KeyCode::M;

    void Update() override;
};

} // namespace scenes
