#pragma once
// PauseOnFocusLoss: pauses a running level when the app loses focus or goes to the background.
//
// A phone call or an app switch in the middle of a jump must not let the car drive on unseen. When the
// host reports focus lost or background while the level runs unpaused with the play panel (0) or the
// countdown (1) shown, this presses the pause toggle of its panel controller, exactly as the pause
// button would (time scale 0, pause panel, the "Pause_Panel" event). It never resumes by itself: the
// player resumes with the button. Sits on the canvas object beside CanvasControl_734; subscribes to
// the platform's app events while enabled. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/platform/AppServices.h"

class CanvasControl_734;

class PauseOnFocusLoss : public host::ComponentOf<PauseOnFocusLoss>
{
public:
    PauseOnFocusLoss() = default;
    // A copy (from a template) gets its own subscription when it is enabled, never the original's.
    PauseOnFocusLoss(const PauseOnFocusLoss& other)
        : host::ComponentOf<PauseOnFocusLoss>(other), canvas(other.canvas)
    {
    }

    host::Handle<CanvasControl_734> canvas; // the panel controller to pause (authored)

    void OnEnable() override;
    void OnDisable() override;

    // What the subscription calls; public so the window layer's event order can be tested directly.
    void OnAppEvent(host::AppEvent event);

private:
    host::AppEventSubscription m_subscription;
};
