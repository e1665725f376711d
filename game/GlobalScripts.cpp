// GlobalScripts: process-wide flags and the analytics start-up.
#include "game/GlobalScripts.h"

#include "host/core/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Services.h"

// Holds flags shared by the whole process and raises analyticsReady once a logger exists and its
// dependency check passes. A failed start returns the flag as it stands, so it does not undo an
// earlier success.
bool GlobalScripts::analyticsReady = false;
bool GlobalScripts::Appquit = false;

bool GlobalScripts::StartAnalytics()
{
    host::Analytics* analytics = host::Platform().analytics;
    if (analytics == nullptr)
    {
        host::LogWarning("analytics: no analytics logger installed; events are not collected");
        return analyticsReady;
    }
    if (!analytics->CheckDependencies())
    {
        host::LogWarning("analytics: dependencies are not available; events are not collected");
        return analyticsReady;
    }
    // Collection is switched on before the flag that lets SendEvent through.
    analytics->collectionEnabled = true;
    analyticsReady = true;
    return analyticsReady;
}
