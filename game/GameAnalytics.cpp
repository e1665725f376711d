// GameAnalytics: the gate on analyticsReady and the level suffix.
#include "game/GameAnalytics.h"

#include "game/GlobalScripts.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/platform/Analytics.h"
#include "host/platform/Services.h"

namespace game
{

void SendEvent(std::string_view name)
{
    if (!GlobalScripts::analyticsReady)
        return;
    if (host::Analytics* analytics = host::Platform().analytics)
        analytics->LogEvent(name);
}

std::string LevelEventName(std::string_view prefix, int level)
{
    return std::string(prefix) + std::to_string(level);
}

void SendLevelEvent(std::string_view prefix)
{
    if (!GlobalScripts::analyticsReady)
        return; // not even the store read: a skipped event has no side effects
    SendEvent(LevelEventName(prefix, ProgressStore::GetInt(keys::LevelSelected)));
}

} // namespace game
