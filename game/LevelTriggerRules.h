#pragma once
// LevelTriggerRules: the fixed facts the level triggers share: the layer of the player car, the
// layer of the second vehicle family's cars, the level panel that silences fail zones and the names
// of the two level scenes whose fail zones behave differently. Safe from any thread.

namespace game::triggers
{

inline constexpr int kPlayerCarLayer = 11;   // fail zones, the finish, coins and checkpoints react to it
inline constexpr int kSecondFamilyLayer = 9; // camera zones react to it
inline constexpr int kQuietPanel = 3;        // while the level shows this panel, fail zones are ignored
inline constexpr const char* kFailName = "Fail";
inline constexpr const char* kFinishName = "Finish";
inline constexpr const char* kCoinTag = "coin";
inline constexpr const char* kEndingScene = "MySceneMobile"; // a fail zone ends the attempt
inline constexpr const char* kResetScene = "MyStuntMobile";  // a fail zone puts the car back

} // namespace game::triggers
