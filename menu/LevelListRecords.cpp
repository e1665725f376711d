// LevelListRecords: best times and medals on the level buttons.
#include "menu/LevelListRecords.h"

#include "game/BestTimes.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/ui/Text.h"

namespace menu
{

void LevelListRecords::OnEnable() { Refresh(); }

void LevelListRecords::Refresh()
{
    const std::optional<std::filesystem::path> file = game::BestTimes::DefaultFile();
    game::BestTimes times(file.value_or(std::filesystem::path()));
    if (file)
        times.Load();
    const int car = game::ProgressStore::GetInt(game::keys::CarSelected);
    for (const Entry& entry : entries)
    {
        const std::optional<float> best = file ? times.Best(kScene, entry.level, car) : std::nullopt;
        if (host::Text* label = entry.best.Get())
        {
            char text[16] = "";
            if (best)
                game::BestTimes::FormatTime(*best, text, sizeof text);
            label->text = text;
        }
        const std::optional<float> par = best && parTimes && *parTimes ? (*parTimes)(entry.level) : std::nullopt;
        if (host::GameObject* medal = entry.medal.Get())
            medal->SetActive(best && par && *best < *par);
    }
}

} // namespace menu
