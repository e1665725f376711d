// CanvasControl_734: panels, countdown, pause and the leave buttons of a level scene.
#include "game/CanvasControl_734.h"

#include "game/AdsBridge.h"
#include "game/GameAnalytics.h"
#include "game/LevelManager_734.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

#include <string>

namespace
{
// Indexes into m_Panels. Autopilot compares m_currentPanel with a literal 0 to see whether play is
// running, so the play panel has to stay at 0.
constexpr int kPlayPanel = 0;
constexpr int kPausePanel = 2;
} // namespace

void CanvasControl_734::SetPanelActive(int number, bool active)
{
    // The range is tested while the number is still signed; a negative one cast to size_t would
    // become a huge index.
    if (number < 0 || number >= static_cast<int>(m_Panels.size()))
    {
        host::LogWarning(Describe() + ": there is no panel " + std::to_string(number));
        return;
    }
    if (host::GameObject* panel = m_Panels[static_cast<std::size_t>(number)].Get())
        panel->SetActive(active);
}

void CanvasControl_734::ChangtoSpecficChannel(int number)
{
    // The old panel is hidden before the new one is shown, so asking for the current panel again
    // leaves it visible. The number is kept even when no such panel exists.
    SetPanelActive(m_currentPanel, false);
    m_currentPanel = number;
    SetPanelActive(number, true);
}

void CanvasControl_734::GameStarter()
{
    // Counts down before it shows anything: from t = 3 the label reads 2, then 1, and the third
    // call opens the play panel. Each call that does not finish schedules the next one.
    t = t - 1;
    if (t <= 0)
    {
        ChangtoSpecficChannel(kPlayPanel);
        return;
    }
    if (host::Text* label = STARTTime.Get())
        label->text = std::to_string(t);
    Invoke([this] { GameStarter(); }, kCountdownStep);
}

void CanvasControl_734::GamePauseButton()
{
    // The flag's old value picks the branch: false freezes time and opens the pause panel, true
    // resumes. The ad hook runs on resume only.
    const bool wasPaused = pause;
    pause = !pause;
    if (!wasPaused)
    {
        GetWorld().SetTimeScale(0.0f);
        ChangtoSpecficChannel(kPausePanel);
        game::SendLevelEvent(game::events::PausePanel);
        return;
    }
    game::AdsBridge::on_pause_AD();
    if (host::GameObject* overlay = Quality_loading.Get())
        overlay->SetActive(true);
    StartRoutine(HideResumeOverlay());
    GetWorld().SetTimeScale(1.0f);
    ChangtoSpecficChannel(kPlayPanel);
}

host::Routine CanvasControl_734::HideResumeOverlay()
{
    // Waits in real time, so the overlay's duration does not depend on the time scale. The handle
    // is read again afterwards because the overlay may be gone by then.
    co_await host::WaitRealtime(kResumeOverlay);
    if (host::GameObject* overlay = Quality_loading.Get())
        overlay->SetActive(false);
}

void CanvasControl_734::ShowLeavingOverlay()
{
    if (host::GameObject* overlay = Quality_loading1.Get())
        overlay->SetActive(true);
}

// Shared by the three home buttons, which differ only in the ad hook they pass. The pointer is
// called without a check, so it must not be null.
void CanvasControl_734::Home(void (*adCall)())
{
    adCall();
    ShowLeavingOverlay();
    // Leaving from the pause panel comes here with the scale at 0, so it is put back before the
    // load.
    GetWorld().SetTimeScale(1.0f);
    if (!GetWorld().LoadScene(kHomeScene))
        host::LogError(Describe() + ": cannot load " + kHomeScene);
    game::SendLevelEvent(game::events::Home);
}

void CanvasControl_734::Restart(void (*adCall)())
{
    adCall();
    ShowLeavingOverlay();
    GetWorld().SetTimeScale(1.0f);
    // Reloads the running scene by its build index. Without an active scene nothing is loaded, yet
    // the event below is still sent.
    if (host::Scene* active = GetWorld().ActiveScene())
        (void)GetWorld().LoadScene(active->buildIndex);
    game::SendLevelEvent(game::events::Restart);
}

void CanvasControl_734::HomeButton_pause()
{
    Home(&game::AdsBridge::on_pause_AD);
}
void CanvasControl_734::HomeButton_success()
{
    Home(&game::AdsBridge::on_fail_sucess_commercial_AD);
}
void CanvasControl_734::HomeButton_fail()
{
    Home(&game::AdsBridge::on_fail_sucess_commercial_AD);
}
void CanvasControl_734::RestartButton_pause()
{
    Restart(&game::AdsBridge::on_pause_AD);
}
void CanvasControl_734::RestartButton_success()
{
    Restart(&game::AdsBridge::on_fail_sucess_commercial_AD);
}
void CanvasControl_734::RestartButton_fail()
{
    Restart(&game::AdsBridge::on_fail_sucess_commercial_AD);
}

void CanvasControl_734::NextButton()
{
    game::AdsBridge::on_fail_sucess_commercial_AD();
    ShowLeavingOverlay();

    const int current = LevelManager_734::m_currentLevel;
    const host::Scene* active = GetWorld().ActiveScene();
    const bool stuntScene = active != nullptr && active->name == kStuntScene;
    // Levels 14 and 15 end a tier in any scene, level 9 only in the stunt scene. This path leaves
    // the stored selection as it is and sends no event.
    if (current == 14 || current == 15 || (stuntScene && current == 9))
    {
        (void)GetWorld().LoadScene(kEndOfTierScene);
        return;
    }

    // The next index comes from the stored selection, not from m_currentLevel tested above. With
    // ten levels in the list, a stored 8 moves on to 9, while a stored 9 gives 10 and goes to the
    // menu.
    const int next = game::ProgressStore::GetInt(game::keys::LevelSelected) + 1;
    const LevelManager_734* session = LevelManager_734::Instance();
    if (session == nullptr || next < 0 || next >= static_cast<int>(session->m_level.size()))
    {
        // The end of the scene's level list ends the run like the end of a tier.
        host::LogInfo(Describe() + ": level " + std::to_string(next) +
                      " is not in this scene's level list; back to the menu");
        (void)GetWorld().LoadScene(kEndOfTierScene);
        return;
    }
    // Saved only after the range check, so an index past the list is never stored.
    game::ProgressStore::SetInt(game::keys::LevelSelected, next);
    GetWorld().SetTimeScale(1.0f);
    if (active != nullptr)
        (void)GetWorld().LoadScene(active->buildIndex);
    game::SendLevelEvent(game::events::NextBtn);
}

void CanvasControl_734::timeee()
{
    // Stops game time without touching the pause flag, so GamePauseButton does not take this for a
    // pause.
    GetWorld().SetTimeScale(0.0f);
}
