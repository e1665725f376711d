#pragma once
// SessionReportKeys: developer keys that report to the registered session controller what the level
// triggers will report once they exist: F9 the finish, F10 a failure, F11 a coin. They let scripted
// and hand-driven runs exercise the whole result flow before the car can reach a trigger. Level
// scenes carry the component only when the environment variable STUNT_DEV_KEYS is "1" at scene
// build, so a player's game never has them. Main thread only.

#include "host/core/Component.h"

class SessionReportKeys : public host::ComponentOf<SessionReportKeys>
{
public:
    static constexpr int kFinishKey = 290;  // F9
    static constexpr int kFailureKey = 291; // F10
    static constexpr int kCoinKey = 292;    // F11

    // STUNT_DEV_KEYS=1 in the environment.
    static bool Enabled();

    void Update() override;
};
