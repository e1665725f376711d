#pragma once
// LevelHud: builds the overlay of a level scene: the canvas with the panel controller
// CanvasControl_734 and its panels (0 play with the instruments (LevelHudReadout) and the on-screen
// driving controls, 1 countdown,
// 2 pause, 3 the authored spare panel, 5 success with the two reward labels or, on the stunt level,
// the stunt earnings (StuntsCalculator) and the coins really paid (LevelHudPaidCoins), and a "beat
// your ghost" restart (LevelGhostRestart) beside its own buttons, 6 failure), the two loading
// overlays and the focus-loss pause. docs/scenes.md lists every object name. Main thread only.

#include <string>

class CanvasControl_734;
namespace host
{
class Text;
class World;
} // namespace host

namespace scenes
{
class LevelBestTime;
class LevelHudReadout;

struct LevelHudParts
{
    CanvasControl_734* canvas = nullptr;
    host::Text* rewardText = nullptr;  // "RewardText": the completion reward
    host::Text* rewardText2 = nullptr; // "RewardText2": the coin bonus
    host::Text* bestTimeText = nullptr; // "BestTimeText": the run's time, the best and the par
    host::Text* paidCoinsText = nullptr; // "PaidCoinsText": what the stunt park's attempt paid
    LevelHudReadout* readout = nullptr; // the play panel's instruments; its camera is the builder's to set
    LevelBestTime* bestTime = nullptr; // records the finishing time; the ghost saves on a new best
};

LevelHudParts BuildLevelHud(host::World& world);

} // namespace scenes
