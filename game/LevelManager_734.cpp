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

host::Handle<LevelManager_734> LevelManager_734::m_Instance;
int LevelManager_734::m_currentLevel = 0;

namespace
{
constexpr float kFailureDelay = 1.0f; // (s of game time) from the fail contact to the failure panel
constexpr float kSuccessDelay = 3.0f; // (s of game time) from the finish to the success panel
constexpr int kCountdownPanel = 1;
constexpr int kSuccessPanel = 5;
constexpr int kFailurePanel = 6;
constexpr int kInstantCoinLevel = 15; // the one level whose coins pay at once
} // namespace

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

const Level* LevelManager_734::CurrentLevelRecord()
{
    LevelManager_734* controller = Instance();
    if (controller == nullptr || m_currentLevel < 0 ||
        m_currentLevel >= static_cast<int>(controller->m_level.size()))
        return nullptr;
    return &controller->m_level[static_cast<std::size_t>(m_currentLevel)];
}

void LevelManager_734::Start()
{
    game::SendLevelEvent(game::events::LevelNo);
    CoinsCounter = 0;
    // The stored "Volume" is a menu setting; a level always plays at full volume.
    host::AudioSettings::SetMasterVolume(1.0f);

    const int stored = game::ProgressStore::GetInt(game::keys::LevelSelected);
    m_currentLevel = stored;
    if (stored < 0 || stored >= static_cast<int>(m_level.size()))
    {
        host::LogWarning("level session: stored LevelSelected " + std::to_string(stored) + " is not in " +
                         GetGameObject().GetScene()->name + "'s level list of " +
                         std::to_string(m_level.size()) + " levels; playing level 0");
        m_currentLevel = 0;
    }
    m_currentCar = game::ProgressStore::GetInt(game::keys::CarSelected);

    if (Instance() == nullptr)
        m_Instance = host::Handle<LevelManager_734>(this);

    ActivationBeforeStart();
    optionNumber = 2;
}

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

void LevelManager_734::GameEnded()
{
    optionNumber = 0;
    host::AudioSettings::SetMasterVolume(0.0f); // every sound stops at the moment of the fail contact
    Invoke([this] { wait(); }, kFailureDelay);
}

void LevelManager_734::GameCompleted()
{
    const int level = game::ProgressStore::GetInt(game::keys::LevelSelected);
    optionNumber = 1;

    const int reward = game::CompletionReward(level);
    if (host::Text* text = m_RewardText.Get())
        text->text = std::to_string(reward) + " Coins";
    game::ProgressStore::AddInt(game::keys::TotalCoins, reward);

    const int bonus = CoinsCounter * game::kCoinBonus;
    if (host::Text* text = m_RewardText2.Get())
        text->text = std::to_string(bonus);
    game::ProgressStore::AddInt(game::keys::TotalCoins, bonus);

    game::ApplyUnlockRules(level);
    Invoke([this] { wait(); }, kSuccessDelay);
}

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
    if (m_currentLevel == kInstantCoinLevel)
        game::ProgressStore::AddInt(game::keys::TotalCoins, 1);
    if (host::AudioSource* sound = m_coinSound.Get())
        sound->Play();
}
