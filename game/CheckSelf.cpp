// CheckSelf: hidden with car 7.
#include "game/CheckSelf.h"

#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/core/GameObject.h"

// Reads the stored choice once, so changing it after Start has no effect here.
void CheckSelf::Start()
{
    if (game::ProgressStore::GetInt(game::keys::CarSelected) == kHidingCar)
        GetGameObject().SetActive(false);
}
