#pragma once
// SessionHarness: the game world of GameWorldHarness around a level scene: opens a level with the
// menu's choices stored, and reads the session controller and the panel controller.

#include "scenarios/GameWorldHarness.h"

#include "game/CanvasControl_734.h"
#include "game/LevelManager_734.h"

#include <string>

namespace session_test
{

using scenario_test::kFrame;

class SessionHarness : public scenario_test::GameWorldHarness
{
public:
    // Stores the menu's choices, opens scene and runs its first frame (the session starts there).
    void StartLevel(const std::string& scene, int level, int car = 0, int mode = 0)
    {
        Store().SetInt("LevelSelected", level);
        Store().SetInt("CarSelected", car);
        Store().SetInt("Mode", mode);
        ASSERT_TRUE(world->LoadSceneNow(scene));
        world->RunFrame(kFrame);
    }

    LevelManager_734* Session() const { return LevelManager_734::Instance(); }
    CanvasControl_734* Canvas() const { return world->FindObjectOfType<CanvasControl_734>(); }
    int Panel() const { return Canvas() ? Canvas()->m_currentPanel : -1; }
};

} // namespace session_test
