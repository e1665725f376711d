// LevelGhostRestart: restart against the saved ghost.
#include "scenes/LevelGhostRestart.h"

#include "scenes/LevelGhost.h"

#include "game/CanvasControl_734.h"
#include "game/GhostRun.h"
#include "game/LevelManager_734.h"

#include "host/core/Scene.h"

#include <system_error>

namespace scenes
{

// Looks for the file afresh each time the panel is enabled, so a ghost saved since then is found
// the next time.
void LevelGhostRestart::OnEnable()
{
    host::GameObject* offer = button.Get();
    if (offer == nullptr)
        return;
    const host::Scene* scene = GetGameObject().GetScene();
    const LevelManager_734* session = LevelManager_734::Instance();
    // Stays false if the scene, session or file path is missing, which hides the button.
    bool saved = false;
    if (scene != nullptr && session != nullptr)
        if (const auto file =
                game::GhostRun::FileFor(scene->name, LevelManager_734::m_currentLevel, session->m_currentCar))
        {
            // With an error code, a file system error reads as no ghost instead of throwing.
            std::error_code ec;
            saved = std::filesystem::is_regular_file(*file, ec);
        }
    offer->SetActive(saved);
}

void LevelGhostRestart::BeatYourGhost()
{
    CanvasControl_734* panels = canvas.Get();
    if (panels == nullptr)
        return;
    // Must come before the restart, because the new attempt's LevelGhost::Start consumes the
    // request; being static, it outlives the scene reload.
    LevelGhost::ShowOnNextAttempt();
    panels->RestartButton_success();
}

} // namespace scenes
