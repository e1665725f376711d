#pragma once
// LevelHudPaidCoins: on the stunt park (level 15) the success panel shows the stunt earnings, which
// are only displayed, never paid; this adds the line of what the attempt really paid, so the two are
// never taken for each other: "PaidCoinsText": "Coins paid: 1103 (reward 800, pick-ups 303)". The
// total is the balance now against the balance when the attempt began (the coins a pick-up pays at
// once on this level and the finish's award alike, and nothing an award that failed to store did not
// pay); the reward is what the reward label says was stored, the pick-ups the rest. Written once, when
// the success panel first shows; on other levels the line stays hidden. Sits on the level's canvas
// root. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

class CanvasControl_734;
namespace host
{
class Text;
}

namespace scenes
{

class LevelHudPaidCoins : public host::ComponentOf<LevelHudPaidCoins>
{
public:
    static constexpr int kStuntLevel = 15;

    host::Handle<CanvasControl_734> canvas;
    host::Handle<host::Text> line;       // "PaidCoinsText"
    host::Handle<host::Text> rewardText; // the session's reward label ("800 Coins")

    void Start() override;
    void Update() override;

private:
    int m_startBalance = 0;
    bool m_written = false;
};

} // namespace scenes
