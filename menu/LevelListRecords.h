#pragma once
// LevelListRecords: the best times and medals on a tier's level buttons. Each time its level list
// is shown it reads the best-times file (game/BestTimes.h) once, for the stunt level scene and the
// car the player chose ("CarSelected"), and writes each button's best time under its number
// ("Level03Best": "0:41.2", empty for a level never finished); a level whose best beats its par
// time (strictly under it) also shows its medal ("Level03Medal"). Par times come from the level files through
// parTimes, given by the scene builder (the menu knows no level files); without it there are times but no
// medals. Does not own the labels. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host
{
class Text;
}

namespace menu
{

// The par time of a level by its global number (s), or nullopt for a level without one.
using ParTimes = std::function<std::optional<float>(int level)>;

class LevelListRecords : public host::ComponentOf<LevelListRecords>
{
public:
    static constexpr const char* kScene = "MyStuntMobile"; // where the level buttons lead

    struct Entry
    {
        int level = 0;
        host::Handle<host::Text> best;
        host::Handle<host::GameObject> medal;
    };
    std::vector<Entry> entries;
    std::shared_ptr<const ParTimes> parTimes;

    void OnEnable() override;
    void Refresh();
};

} // namespace menu
