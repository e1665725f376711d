// LevelKeys: pause, restart and mute keys in a level.
#include "scenes/LevelKeys.h"

#include "game/CanvasControl_734.h"

#include "host/audio/AudioSettings.h"
#include "host/ui/Button.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace scenes
{

namespace
{
constexpr int kPlayPanel = 0;
constexpr int kPausePanel = 2;
constexpr int kSuccessPanel = 5;
constexpr int kFailurePanel = 6;
} // namespace

void LevelKeys::Update()
{
    const host::InputRig& rig = *host::Input();
    CanvasControl_734* panels = canvas.Get();
    if (panels == nullptr)
        return;
    const int panel = panels->m_currentPanel;
    // The pad's B goes back in every menu; on the pause panel back is Resume. While driving B is
    // free for whatever it is bound to.
    const bool padBack = panel == kPausePanel && rig.GetKeyDown(host::KeyCode::PadB);
    if (rig.GetKeyDown(host::KeyCode::Escape) || rig.GetKeyDown(host::KeyCode::Pause) || rig.GetKeyDown(pauseKey) ||
        padBack)
    {
        host::Button* button = panel == kPausePanel ? resumeButton.Get() : pauseButton.Get();
        if (button != nullptr && (panel == kPlayPanel || panel == kPausePanel))
            (void)button->Press();
    }
    else if (rig.GetKeyDown(restartKey))
    {
        switch (panel)
        {
        case kPlayPanel:
        case kPausePanel:
            panels->RestartButton_pause();
            break;
        case kSuccessPanel:
            panels->RestartButton_success();
            break;
        case kFailurePanel:
            panels->RestartButton_fail();
            break;
        default:
            break; // not during the countdown
        }
    }
    if (rig.GetKeyDown(muteKey))
        host::AudioSettings::SetMuted(!host::AudioSettings::Muted());
}

} // namespace scenes
