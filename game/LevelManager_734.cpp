// LevelManager_734: start sequence, results, rewards and coins of a level attempt.
#include "game/LevelManager_734.h"

#include "game/CanvasControl_734.h"
#include "game/CarSelection.h"
#include "game/GameAnalytics.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"
#include "game/UnlockRules.h"

#include "host/audio/AudioSettings.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/ui/Text.h"

#include <string>

// Both statics outlive a scene: between two levels the index keeps its last value and the handle
// can still name a controller whose scene is going away. Read the handle through Instance(), which
// filters that case out.
host::Handle<LevelManager_734> LevelManager_734::m_Instance;
int LevelManager_734::m_currentLevel = 0;

namespace
{
constexpr float kFailureDelay = 1.0f; // (s of game time) from the fail contact to the failure panel
constexpr float kSuccessDelay = 3.0f; // (s of game time) from the finish to the success panel
// Panel indices passed to ChangtoSpecficChannel; they have to match the numbering of the panel
// controller.
constexpr int kCountdownPanel = 1;
constexpr int kSuccessPanel = 5;
constexpr int kFailurePanel = 6;
constexpr int kInstantCoinLevel = 15; // the one level whose coins pay at once
// Coins counted for the finish bonus at most: far more than any level holds, and small enough that
// the bonus cannot overflow.
constexpr int kMaxCoinBonusCount = 1000000;
} // namespace

// An object or scene marked for removal already counts as gone although its pointer still
// resolves. This lets the controller of a new scene register while the old scene is waiting to
// unload.
bool LevelManager_734::IsLive(const LevelManager_734* controller)
{
    if (controller == nullptr)
        return false;
    const host::GameObject& object = controller->GetGameObject();
    const host::Scene* scene = object.GetScene();
    return !object.IsDestroyPending() && scene != nullptr && scene->isLoaded && !scene->unloadPending;
}

LevelManager_734* LevelManager_734::Instance()
{
    LevelManager_734* controller = m_Instance.Get();
    return IsLive(controller) ? controller : nullptr;
}

// The index is checked against the list of the registered controller, since the static can hold a
// value from another scene. The result points into that controller's m_level, so use it at once
// and do not keep it.
const Level* LevelManager_734::CurrentLevelRecord()
{
    LevelManager_734* controller = Instance();
    if (controller == nullptr || m_currentLevel < 0 ||
        m_currentLevel >= static_cast<int>(controller->m_level.size()))
        return nullptr;
    return &controller->m_level[static_cast<std::size_t>(m_currentLevel)];
}

// In a scene of 15 levels, 0 to 14 pass unchanged while 15 and -1 give 0. An empty list gives 0 as
// well, so the caller still has to check the index before using it.
int LevelManager_734::LevelToPlay(int stored, int levelCount)
{
    return stored >= 0 && stored < levelCount ? stored : 0;
}

// The order matters: the level index and m_Instance are set before ActivationBeforeStart, so code
// reached from the spawn can already use CurrentLevelRecord().
void LevelManager_734::Start()
{
    game::SendLevelEvent(game::events::LevelNo);
    CoinsCounter = 0;
    // The stored "Volume" is a menu setting; a level always plays at full volume.
    host::AudioSettings::SetMasterVolume(1.0f);

    const int stored = game::ProgressStore::GetInt(game::keys::LevelSelected);
    m_currentLevel = LevelToPlay(stored, static_cast<int>(m_level.size()));
    if (m_currentLevel != stored)
    {
        host::LogWarning("level session: stored LevelSelected " + std::to_string(stored) + " is not in " +
                         GetGameObject().GetScene()->name + "'s level list of " +
                         std::to_string(m_level.size()) + " levels; playing level 0");
    }
    m_currentCar = game::ProgressStore::GetInt(game::keys::CarSelected);

    // A live controller is not displaced; only an empty or dead registration is replaced.
    if (Instance() == nullptr)
        m_Instance = host::Handle<LevelManager_734>(this);

    ActivationBeforeStart();
    optionNumber = 2;
}

// Each step stands alone: a missing part is logged and the remaining steps still run.
void LevelManager_734::ActivationBeforeStart()
{
    CanvasControl_734* canvas = m_canCon.Get();
    if (canvas != nullptr)
    {
        canvas->ChangtoSpecficChannel(kCountdownPanel);
        canvas->GameStarter();
    }
    else
    {
        host::LogWarning(Describe() + ": no panel controller; the countdown is not shown");
    }

    // Checked again because an empty level list leaves the index at 0 with no record behind it.
    if (m_currentLevel >= 0 && m_currentLevel < static_cast<int>(m_level.size()))
    {
        if (host::GameObject* mission = m_level[static_cast<std::size_t>(m_currentLevel)].MissionObject.Get())
            mission->SetActive(true);
        else
            host::LogWarning(Describe() + ": level " + std::to_string(m_currentLevel) +
                             " has no mission object");
    }

    if (CarSelection* spawner = GetGameObject().GetComponent<CarSelection>())
        spawner->SpawnVehicle(game::ProgressStore::GetInt(game::keys::CarSelected));
    else
        host::LogWarning(Describe() + ": no CarSelection beside the controller; no car is spawned");
}

// The result is stored now and read by wait() when the timer fires. The master volume stays at 0
// until the Start of a level or of the menu raises it again.
void LevelManager_734::GameEnded()
{
    optionNumber = 0;
    host::AudioSettings::SetMasterVolume(0.0f); // every sound stops at the moment of the fail contact
    Invoke([this] { wait(); }, kFailureDelay);
}

// Finishing level 10 with 3 coins pays 10 * 50 + 50 = 550 and 3 * 100 = 300, so TotalCoins grows
// by 850.
void LevelManager_734::GameCompleted()
{
    // The stored level is used, not m_currentLevel: with 40 stored in a scene of 15 levels the
    // session plays level 0, yet must not be paid for it.
    const int level = game::ProgressStore::GetInt(game::keys::LevelSelected);
    optionNumber = 1;

    // The reward, the coin bonus and the unlock are one operation: stored together or not at all, and
    // the labels show what was stored.
    int reward = 0;
    int bonus = 0;
    if (level < 0 || level >= static_cast<int>(m_level.size()))
    {
        host::LogWarning("level session: finished with stored LevelSelected " + std::to_string(level) +
                         ", which is not one of this scene's " + std::to_string(m_level.size()) +
                         " levels; it earns and unlocks nothing");
    }
    else
    {
        reward = game::CompletionReward(level);
        // The count is limited before the multiplication: 1000000 * 100 still fits an int.
        bonus = CoinsCounter > kMaxCoinBonusCount ? kMaxCoinBonusCount * game::kCoinBonus
                                                  : CoinsCounter * game::kCoinBonus;
        // Open the batch before the first AddInt. Both calls change the same key by reading and
        // rewriting it, so the second has to see the sum left by the first.
        game::ProgressStore::Batch award;
        game::ProgressStore::AddInt(game::keys::TotalCoins, reward);
        game::ProgressStore::AddInt(game::keys::TotalCoins, bonus);
        game::ApplyUnlockRules(level);
        if (!award.Commit())
        {
            host::LogError("level session: the award of " + std::to_string(reward + bonus) +
                           " coins and the unlock of level " + std::to_string(level) + " were not stored");
            reward = 0;
            bonus = 0;
        }
    }
    if (host::Text* text = m_RewardText.Get())
        text->text = std::to_string(reward) + " Coins";
    if (host::Text* text = m_RewardText2.Get())
        text->text = std::to_string(bonus);
    Invoke([this] { wait(); }, kSuccessDelay);
}

// The result is read when the call runs, not when it was scheduled. After a finish at 10 s and a
// failure at 11 s, the calls at 12 s and 13 s both take case 0. The event is sent even without a
// panel controller.
void LevelManager_734::wait()
{
    CanvasControl_734* canvas = m_canCon.Get();
    switch (optionNumber)
    {
    case 1:
        if (canvas != nullptr)
            canvas->ChangtoSpecficChannel(kSuccessPanel);
        game::SendLevelEvent(game::events::Success);
        break;
    case 0:
        if (canvas != nullptr)
            canvas->ChangtoSpecficChannel(kFailurePanel);
        game::SendLevelEvent(game::events::Failed);
        break;
    default:
        break;
    }
}

void LevelManager_734::CoinsAdder()
{
    ++CoinsCounter;
    // This coin is stored immediately, outside the award batch, so it is kept even if the attempt
    // fails; a finish still adds the normal bonus for it.
    if (m_currentLevel == kInstantCoinLevel)
        game::ProgressStore::AddInt(game::keys::TotalCoins, 1);
    if (host::AudioSource* sound = m_coinSound.Get())
        sound->Play();
}
