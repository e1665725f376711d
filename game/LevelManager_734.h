#pragma once
// LevelManager_734: the level session controller, one per level scene, on the object that also
// carries the car spawner CarSelection.
//
// When the scene starts it reads the chosen level and car, shows the countdown through the panel
// controller, switches on that level's content and spawns the chosen car at the level's start
// marker. During the attempt it is the single receiver of the three results the level triggers
// report: GameEnded (failure), GameCompleted (finish) and CoinsAdder (a coin). A finish pays the
// reward and advances the tier's unlock key at once; the result panel follows on game time (1 s
// after a failure, 3 s after a finish), so pausing holds it back. A later result overwrites the
// pending one: a failure reported within 3 s of a finish shows the failure panel although the
// reward was stored.
//
// m_Instance names the registered controller of the running level scene; one that belongs to a
// destroyed or unloaded scene counts as not live and is replaced at the next start. m_currentLevel is
// the current level index, read by the triggers, the panels, the player car and the second family.
// A stored level outside this scene's level list (a store written by another version of the game)
// falls back to index 0 with a log line; the store is not rewritten, and rewards, unlocks and events
// keep using the stored "LevelSelected". Does not own its referenced objects. Main thread only.

#include "game/Level.h"

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <vector>

class CanvasControl_734;
namespace host
{
class AudioSource;
class Text;
} // namespace host

class LevelManager_734 : public host::ComponentOf<LevelManager_734>
{
public:
    std::vector<Level> m_level;                  // the scene's levels, by level index (authored)
    int m_currentCar = 0;                        // "CarSelected" read at start
    host::Handle<CanvasControl_734> m_canCon;    // panel controller (authored)
    host::Handle<host::Text> m_RewardText;       // completion reward, e.g. "550 Coins" (authored)
    host::Handle<host::Text> m_RewardText2;      // coin bonus as a bare number, e.g. "300" (authored)
    host::Handle<host::AudioSource> m_coinSound; // played on every coin (authored)
    int CoinsCounter = 0;                        // coins picked up in this attempt
    int optionNumber = 2;                        // pending result: 0 failure, 1 success, 2 none yet

    static host::Handle<LevelManager_734> m_Instance;
    static int m_currentLevel;

    // The registered controller when it is live (its scene still loaded), else nullptr.
    static LevelManager_734* Instance();
    // The record of m_currentLevel in the registered controller, or nullptr.
    static const Level* CurrentLevelRecord();
    // The level a session plays for a stored "LevelSelected" in a scene of levelCount levels: the
    // stored one, or level 0 when it is not in the list. The scene builder builds that level only.
    static int LevelToPlay(int stored, int levelCount);

    void Start() override; // the start sequence

    void GameEnded();
    void GameCompleted();
    void CoinsAdder();
    // Shows the pending result; run by a timed call only.
    void wait();
    // Level start steps: countdown panel, countdown, level content, spawn.
    void ActivationBeforeStart();

private:
    static bool IsLive(const LevelManager_734* controller);
};
