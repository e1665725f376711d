#pragma once
// AutopilotLink: puts the autopilot into a running level scene for the headless runner, the attract
// mode and tests. EnableAutopilot adds an object "Autopilot" whose component waits for the session to
// spawn the player's car, then attaches an Autopilot to it with the current level's path and speed
// plan, and writes the run to a log stream as it happens: countdown, checkpoints, coins, resets, the
// finish or failure and the reward. The outcome is read with AutopilotOutcomeOf. Does not own the
// stream, which must outlive the scene. Main thread only.

#include <iosfwd>

namespace host
{
class World;
}

namespace scenes
{

enum class AutopilotOutcome
{
    NotRunning, // no autopilot in this world (not a level scene, or EnableAutopilot not called)
    Running,
    Finished, // the success panel is shown
    Failed,   // the failure panel is shown
    NothingToDrive, // a level scene without a playable level or a car (logged)
};

// Call once a level scene has loaded (a scene-loaded listener); other scenes are left alone.
// log may be nullptr for a silent run.
void EnableAutopilot(host::World& world, std::ostream* log = nullptr);

AutopilotOutcome AutopilotOutcomeOf(const host::World& world);

} // namespace scenes
