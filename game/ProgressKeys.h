#pragma once
// ProgressKeys: the names of every persistent key the game keeps, with type, default and writers.
// All names are exact and case-sensitive. Every read of an absent int key gives 0 and of an absent
// float key 0.0 (unless a reader names another default); no key is ever deleted or seeded.
//
// | key              | type  | written by (value)                                                    |
// |------------------|-------|-----------------------------------------------------------------------|
// | "TotalCoins"     | int   | level success: + level * 50 + 50, then + coins * 100; a coin in level |
// |                  |       | 15: + 1 at once; buying a car: - its price                            |
// | "LevelSelected"  | int   | a level button: its number; Next in the same scene: + 1               |
// | "CarSelected"    | int   | the garage's select/buy button: the car on show                       |
// | "Mode"           | int   | a mode button: 1 free, 2 hard, 3 impossible, 4 easy (read, default 0) |
// | "LevelUnlocked"  | int   | success in mode 2 (UnlockRules.h)                                     |
// | "LevelUnlocked2" | int   | success in mode 3                                                     |
// | "LevelUnlocked3" | int   | success in mode 4                                                     |
// | "Buy" + car      | int   | buying car N with coins: 1 ("Buy0" for car 0, no padding)             |
// | "Volume"         | float | the menu's volume slider: 0..1 (a stored 0 reads as never set)        |
// | "Quality"        | int   | graphics buttons: 0, 2 or 5 (never read back)                         |
// | "GDPRConsentAd"  | int   | the consent panel (owned by the ad layer)                             |
//
// Car 0 counts as owned without any key. Safe from any thread (constants and a pure function).

#include <string>
#include <string_view>

namespace game::keys
{

inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view LevelSelected = "LevelSelected";
inline constexpr std::string_view CarSelected = "CarSelected";
inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view LevelUnlocked = "LevelUnlocked";
inline constexpr std::string_view LevelUnlocked2 = "LevelUnlocked2";
inline constexpr std::string_view LevelUnlocked3 = "LevelUnlocked3";
inline constexpr std::string_view Volume = "Volume";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view GDPRConsentAd = "GDPRConsentAd";

// "Buy" followed by the car index in decimal, without separator or padding.
inline std::string Buy(int carIndex)
{
    return "Buy" + std::to_string(carIndex);
}

} // namespace game::keys
