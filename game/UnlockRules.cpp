// UnlockRules: the unlock rule table and its store write.
#include "game/UnlockRules.h"

#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

namespace game
{

std::optional<UnlockChange> UnlockRuleFor(int mode, int level, const UnlockKeys& keys)
{
    switch (mode)
    {
    case 2:
        if (keys.levelUnlocked <= level)
            return UnlockChange{keys::LevelUnlocked, level + 1};
        break;
    case 3:
        if (keys.levelUnlocked2 <= level - 10)
            return UnlockChange{keys::LevelUnlocked2, keys.levelUnlocked2 + 1};
        break;
    case 4:
        if (keys.levelUnlocked3 <= level - 20)
            return UnlockChange{keys::LevelUnlocked3, keys.levelUnlocked3 + 1};
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool ApplyUnlockRules(int level)
{
    const int mode = ProgressStore::GetInt(keys::Mode, 0);
    UnlockKeys current;
    // Only the tier key of the stored mode matters; reading all three keeps the rule table pure.
    current.levelUnlocked = ProgressStore::GetInt(keys::LevelUnlocked);
    current.levelUnlocked2 = ProgressStore::GetInt(keys::LevelUnlocked2);
    current.levelUnlocked3 = ProgressStore::GetInt(keys::LevelUnlocked3);
    if (std::optional<UnlockChange> change = UnlockRuleFor(mode, level, current))
        return ProgressStore::SetInt(change->key, change->value);
    return true;
}

} // namespace game
