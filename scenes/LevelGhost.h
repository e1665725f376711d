#pragma once
// LevelGhost: the ghost run of a level. While the attempt's clock runs (the play panel up and no
// result pending) it records the player car's pose every fixed step into a buffer reserved at
// Start, so a step allocates nothing; when the attempt ends as a new best time (LevelBestTime) it
// saves that run as the level's ghost (game/GhostRun.h). At Start it loads the ghost of this scene,
// level and car, unless the host setting "ghost" is false, and replays it step by step as a
// translucent car with no collider, holding the last pose once the recording runs out. A corrupt or
// foreign ghost file is ignored with one log line. The success panel's "beat your ghost" restart
// (LevelGhostRestart.h) asks for the ghost on the next attempt even when the setting is off.
// Main thread only.

#include "game/GhostRun.h"

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <optional>

class CanvasControl_734;
class ChaseCamera;

namespace scenes
{

class LevelBestTime;

class LevelGhost : public host::ComponentOf<LevelGhost>
{
public:
    static constexpr std::size_t kReservedSteps = 50u * 60u * 5u; // five minutes at 50 Hz

    host::Handle<CanvasControl_734> canvas;
    host::Handle<ChaseCamera> camera;
    host::Handle<LevelBestTime> best;

    // The next attempt's ghost shows whatever the "ghost" setting says (once; the attempt after goes
    // by the setting again).
    static void ShowOnNextAttempt() { s_showNext = true; }
    static bool ShowingOnNextAttempt() { return s_showNext; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The run being replayed (nullopt: none shown), the object showing it, and the steps played.
    const std::optional<game::GhostRun>& Replay() const { return m_replay; }
    const host::GameObject* GhostObject() const { return m_ghost.Get(); }
    std::size_t StepsPlayed() const { return m_step; }
    const std::vector<game::GhostPose>& Recorded() const { return m_recording.poses; }
    bool Saved() const { return m_saved; }

private:
    bool Running() const;
    void BuildGhost();

    game::GhostRun m_recording;
    std::optional<game::GhostRun> m_replay;
    host::Handle<host::GameObject> m_ghost;
    const void* m_seenTarget = nullptr;
    host::Handle<host::GameObject> m_car;
    std::size_t m_step = 0;
    bool m_saved = false;
    static inline bool s_showNext = false;
};

} // namespace scenes
