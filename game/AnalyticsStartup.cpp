// AnalyticsStartup: the start-up check, once analytics is needed.
#include "game/AnalyticsStartup.h"

#include "game/GlobalScripts.h"

void AnalyticsStartup::Awake()
{
    if (!GlobalScripts::analyticsReady)
        GlobalScripts::StartAnalytics();
}
