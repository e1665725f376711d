// PauseOnFocusLoss: focus and background events pause a running level.
#include "game/PauseOnFocusLoss.h"

#include "game/CanvasControl_734.h"

#include "host/platform/Services.h"

namespace
{
constexpr int kPlayPanel = 0;
constexpr int kCountdownPanel = 1;
} // namespace

// The callback holds a plain this pointer, so OnDisable has to drop the subscription. Without app
// services nothing is subscribed.
void PauseOnFocusLoss::OnEnable()
{
    if (host::AppServices* app = host::Platform().app)
        m_subscription = app->Subscribe([this](host::AppEvent event) { OnAppEvent(event); });
}

void PauseOnFocusLoss::OnDisable()
{
    m_subscription.Reset();
}

// GamePauseButton is a toggle, so the pause check is essential: if FocusLost is followed by
// WentToBackground, the second event would otherwise resume the level.
void PauseOnFocusLoss::OnAppEvent(host::AppEvent event)
{
    if (event != host::AppEvent::FocusLost && event != host::AppEvent::WentToBackground)
        return;
    CanvasControl_734* controller = canvas.Get();
    if (controller == nullptr || !controller->IsActiveAndEnabled() || controller->pause)
        return;
    if (controller->m_currentPanel == kPlayPanel || controller->m_currentPanel == kCountdownPanel)
        controller->GamePauseButton();
}
