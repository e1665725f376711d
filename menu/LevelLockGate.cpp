// LevelLockGate: button interactable exactly while the lock is hidden.
#include "menu/LevelLockGate.h"

#include "host/ui/Button.h"

void LevelLockGate::Refresh()
{
    host::Button* button = GetGameObject().GetComponent<host::Button>();
    if (button == nullptr)
        return;
    const host::GameObject* lock = lockObject.Get();
    button->interactable = lock == nullptr || !lock->ActiveSelf();
}
