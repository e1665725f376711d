// LevelListRecords: best times and medals on the level buttons.
#include "menu/LevelListRecords.h"

#include "game/BestTimes.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/ui/Text.h"

namespace menu
{

void LevelListRecords::OnEnable()
{
    Refresh();
}

void LevelListRecords::Refresh()
{
    // Without a file the store is built on an empty path but neither loaded nor queried, so every
    // entry ends up without a time or medal.
    const std::optional<std::filesystem::path> file = game::BestTimes::DefaultFile();
    game::BestTimes times(file.value_or(std::filesystem::path()));
    if (file)
        times.Load();
    const int car = game::ProgressStore::GetInt(game::keys::CarSelected);
    for (const Entry& entry : entries)
    {
        const std::optional<float> recorded = file ? times.Best(kScene, entry.level, car) : std::nullopt;
        const float best = recorded.value_or(0.0f);
        if (host::Text* label = entry.best.Get())
        {
            // The buffer starts empty so that a level without a record clears the time left from
            // an earlier showing.
            char text[16] = "";
            if (recorded)
                game::BestTimes::FormatTime(best, text, sizeof text);
            label->text = text;
        }
        // With a par of 45.0 s, a best of 44.9 earns the medal and 45.0 does not. The medal is set
        // either way, so choosing another car can also hide it.
        bool medalled = false;
        if (recorded && parTimes && *parTimes)
            if (const std::optional<float> par = (*parTimes)(entry.level))
                medalled = best < *par;
        if (host::GameObject* medal = entry.medal.Get())
            medal->SetActive(medalled);
    }
}

} // namespace menu
