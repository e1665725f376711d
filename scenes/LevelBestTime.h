#pragma once
// LevelBestTime: keeps the best finishing time of the level being played, for the scene, level and
// car (game/BestTimes.h), and shows the attempt's time beside the best and the par on the success
// panel ("BestTimeText": "Time 0:24.1   Best 0:23.4   Par 0:25.8", with "New best!" when the run
// beat the stored one). It watches the readout: once the readout reports a finish, the time is
// recorded (kept only when better) and the line written, once per attempt. The line is added to the
// success panel's labels; the reward labels stay as they are. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace host
{
class Text;
}

namespace scenes
{

class LevelHudReadout;

class LevelBestTime : public host::ComponentOf<LevelBestTime>
{
public:
    host::Handle<LevelHudReadout> readout;
    host::Handle<host::Text> line; // "BestTimeText"

    void Update() override;

    bool Recorded() const { return m_recorded; }
    bool NewBest() const { return m_newBest; }

private:
    bool m_recorded = false;
    bool m_newBest = false;
};

} // namespace scenes
