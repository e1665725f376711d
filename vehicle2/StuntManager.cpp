// StuntManager: publishing the scene's stunt settings.
#include "vehicle2/StuntManager.h"

void StuntManager::Awake()
{
    driftScoreRateStatic = driftScoreRate;
    driftConnectDelayStatic = driftConnectDelay;
    driftBoostAddStatic = driftBoostAdd;
    jumpScoreRateStatic = jumpScoreRate;
    jumpBoostAddStatic = jumpBoostAdd;
    stuntsStatic = &stunts;
}

void StuntManager::OnDestroy()
{
    // A catalogue of an unloaded scene is gone: later detectors see none (and the rates drop to 0).
    if (stuntsStatic != &stunts)
        return;
    stuntsStatic = nullptr;
    driftScoreRateStatic = driftConnectDelayStatic = driftBoostAddStatic = 0.0f;
    jumpScoreRateStatic = jumpBoostAddStatic = 0.0f;
}
