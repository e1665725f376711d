#pragma once
// UnlockRules: what a level success pays and which tier's unlock key it advances.
//
// Levels are numbered globally: the hard tier (mode 2) from 0, the impossible tier (mode 3) from 10,
// the easy tier (mode 4) from 20. On a success of level N in stored mode M:
//   M = 2 and "LevelUnlocked"  <= N       -> "LevelUnlocked"  = N + 1   (jumps past the finished level)
//   M = 3 and "LevelUnlocked2" <= N - 10  -> "LevelUnlocked2" + 1       (steps by exactly one)
//   M = 4 and "LevelUnlocked3" <= N - 20  -> "LevelUnlocked3" + 1       (steps by exactly one)
//   any other mode (free mode 1, absent 0) changes no key.
// The reward is N * 50 + 50 coins, then 100 per coin picked up. Pure functions except
// ApplyUnlockRules, which reads and writes the store. Main thread only for that one.

#include <optional>
#include <string_view>

namespace game
{

inline constexpr int kCoinBonus = 100; // coins paid per coin picked up, at the finish

inline constexpr int CompletionReward(int level)
{
    return level * 50 + 50;
}

// The stored values of the three tier keys.
struct UnlockKeys
{
    int levelUnlocked = 0;
    int levelUnlocked2 = 0;
    int levelUnlocked3 = 0;
};

struct UnlockChange
{
    std::string_view key;
    int value = 0;
};

// The one key write a success of level in mode causes, if any.
std::optional<UnlockChange> UnlockRuleFor(int mode, int level, const UnlockKeys& keys);

// Reads "Mode" (default 0) and the tier keys, and stores the change UnlockRuleFor names. level must be
// one of the scene's levels (the caller checks). Returns false when a change was due but not stored.
bool ApplyUnlockRules(int level);

// Lock display: tier-local level k is open when the tier's key is at least k.
inline constexpr bool IsTierLevelOpen(int tierKey, int tierLocalLevel)
{
    return tierKey >= tierLocalLevel;
}

} // namespace game
