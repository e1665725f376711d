// MenuPlaceholder: mode, car and level choice of the stand-in menu.
#include "game/MenuPlaceholder.h"

#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/audio/AudioSettings.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

// An absent key and a stored 0 both read as 0.0 and cannot be told apart, so both give full
// volume; a stored 0.3 is used as it is.
void MenuPlaceholder::Start()
{
    const float stored = game::ProgressStore::GetFloat(game::keys::Volume);
    host::AudioSettings::SetMasterVolume(stored == 0.0f ? 1.0f : stored);
    ShowSelection();
}

void MenuPlaceholder::Update()
{
    if (host::Text* coins = coinsText.Get())
        coins->text = "Coins: " + std::to_string(game::ProgressStore::GetInt(game::keys::TotalCoins));
}

// The label is rebuilt from the store rather than from the argument, so a write that was not kept
// does not show as chosen.
void MenuPlaceholder::ChooseMode(int mode)
{
    game::ProgressStore::SetInt(game::keys::Mode, mode);
    ShowSelection();
}

void MenuPlaceholder::ChooseCar(int car)
{
    game::ProgressStore::SetInt(game::keys::CarSelected, car);
    ShowSelection();
}

// The level must be stored before the load, because the level controller reads it in its Start. If
// the load fails, the new choice stays stored.
void MenuPlaceholder::ChooseLevel(int level, const std::string& scene)
{
    game::ProgressStore::SetInt(game::keys::LevelSelected, level);
    if (!GetWorld().LoadScene(scene))
        host::LogError(Describe() + ": cannot load " + scene);
}

void MenuPlaceholder::ShowSelection()
{
    if (host::Text* text = selectionText.Get())
        text->text = "Mode " + std::to_string(game::ProgressStore::GetInt(game::keys::Mode)) + "   Car " +
                     std::to_string(game::ProgressStore::GetInt(game::keys::CarSelected)) + "   Level " +
                     std::to_string(game::ProgressStore::GetInt(game::keys::LevelSelected));
}
