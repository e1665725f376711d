// MainMenuScript_734: mode choice, level locks, the environment panel and the level load.
#include "menu/MainMenuScript_734.h"

#include "game/GameAnalytics.h"
#include "game/GlobalScripts.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"
#include "game/UnlockRules.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/AppServices.h"
#include "host/platform/Services.h"

#include <string>

void MainMenuScript_734::ModeSelectionBtn(int Number)
{
    ShowOverlay();
    game::ProgressStore::SetInt(game::keys::Mode, Number);
    PlayClick();
    switch (Number)
    {
    case 1: // free mode: back to the garage; the free-drive button there leads on (docs/menu.md)
        game::SendEvent("ModSelectionFreeMode");
        ChangeToSpecific(5);
        ActivateCar();
        break;
    case 2:
        game::SendEvent("ModSelectionHardMode");
        ChangeToSpecific(3);
        RefreshLocks(LocksLeveleasy, game::keys::LevelUnlocked);
        break;
    case 3:
        game::SendEvent("ModSelectionImpossibleMod");
        ChangeToSpecific(4);
        RefreshLocks(LocksLeveleasy2, game::keys::LevelUnlocked2);
        break;
    case 4:
        ChangeToSpecific(7);
        RefreshLocks(LocksLeveleasy3, game::keys::LevelUnlocked3);
        break;
    default:
        break;
    }
}

void MainMenuScript_734::RefreshLocks(const std::vector<host::Handle<host::GameObject>>& locks,
                                      std::string_view tierKey)
{
    // Locks are only ever taken away here: a key never goes down while the menu is open.
    const int key = game::ProgressStore::GetInt(tierKey);
    for (std::size_t i = 0; i < locks.size(); ++i)
        if (host::GameObject* lock = locks[i].Get();
            lock != nullptr && game::IsTierLevelOpen(key, static_cast<int>(i)))
            lock->SetActive(false);
}

void MainMenuScript_734::env_selection()
{
    ShowOverlay();
    PlayClick();
    ChangeToSpecific(8);
}

void MainMenuScript_734::MissionSelection(int Number)
{
    PlayClick();
    game::ProgressStore::SetInt(game::keys::LevelSelected, Number);
    StartRoutine(LoadLevelLater());
    if (host::GameObject* overlay = Main_Quality_loading.Get())
        overlay->SetActive(true);
    game::SendLevelEvent(game::events::LevelSelection);
}

host::Routine MainMenuScript_734::LoadLevelLater()
{
    co_await host::WaitRealtime(kLevelLoadSeconds);
    if (GlobalScripts::Appquit)
    {
        // The performance check found the device too slow to drive a level: close instead.
        if (host::AppServices* app = host::Platform().app)
            app->Quit();
        else
            host::LogWarning(Describe() + ": no app services to quit with");
        co_return;
    }
    if (!GetWorld().LoadScene(kLevelScene))
        host::LogError(Describe() + std::string(": cannot load ") + kLevelScene);
}
