#pragma once
// AnalyticsStartup: runs the analytics start-up check (GlobalScripts::StartAnalytics) when its scene
// starts and analytics is not running yet. Every scene of the game carries one, so a run that opens
// a level scene directly (the headless runner's --scene) collects events as a run through the
// splash does. Once the flag is set it stays set and later scenes leave it alone. Main thread only.

#include "host/core/Component.h"

class AnalyticsStartup : public host::ComponentOf<AnalyticsStartup>
{
public:
    void Awake() override;
};
