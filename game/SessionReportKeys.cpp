// SessionReportKeys: developer stand-ins for the level triggers.
#include "game/SessionReportKeys.h"

#include "game/LevelManager_734.h"

#include "host/core/Log.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

#include <cstdlib>
#include <cstring>

bool SessionReportKeys::Enabled()
{
    // Only the exact text "1" turns the keys on; an unset variable, "true" or "01" leaves them
    // off.
    const char* value = std::getenv("STUNT_DEV_KEYS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void SessionReportKeys::Update()
{
    host::InputRig* rig = host::Input();
    LevelManager_734* session = LevelManager_734::Instance();
    if (rig == nullptr || session == nullptr)
        return;
    // The three checks are independent, so keys pressed in the same frame are each reported, the
    // finish before the failure and the coin last.
    if (rig->GetKeyDown(kFinishKey))
    {
        host::LogInfo("developer key: finish reported");
        session->GameCompleted();
    }
    if (rig->GetKeyDown(kFailureKey))
    {
        host::LogInfo("developer key: failure reported");
        session->GameEnded();
    }
    if (rig->GetKeyDown(kCoinKey))
    {
        host::LogInfo("developer key: coin reported");
        session->CoinsAdder();
    }
}
