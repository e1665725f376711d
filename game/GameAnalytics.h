#pragma once
// GameAnalytics: sends the game-flow and menu analytics events. Each event is a bare name with no
// parameters, sent only while GlobalScripts::analyticsReady is set (skipped silently otherwise).
// Level events carry the stored "LevelSelected", read at the moment of sending, appended in decimal
// without separator ("Success" + level 3 gives "Success3"). Main thread only.
//
// Game flow: "Level_No", "Success", "Failed", "Pause_Panel", "Home", "Restart", "Next_Btn" (+ N).
// Menu: "LevelSelection" + N, "ModSelectionFreeMode", "ModSelectionHardMode",
// "ModSelectionImpossibleMod", "Main_MenuExit", "Exityes", "ExitNo", "MainMenuRateUS",
// "MainMenuMoreApps"; performance check: "APPQUIT_SM", "APPQUIT_MM", "APPQUIT_HH".

#include <string>
#include <string_view>

namespace game
{

// The prefixes of the level events, spelt once.
namespace events
{
inline constexpr std::string_view LevelNo = "Level_No";
inline constexpr std::string_view Success = "Success";
inline constexpr std::string_view Failed = "Failed";
inline constexpr std::string_view PausePanel = "Pause_Panel";
inline constexpr std::string_view Home = "Home";
inline constexpr std::string_view Restart = "Restart";
inline constexpr std::string_view NextBtn = "Next_Btn";
inline constexpr std::string_view LevelSelection = "LevelSelection";
} // namespace events

// Sends name as it stands.
void SendEvent(std::string_view name);
// Sends prefix followed by the stored "LevelSelected".
void SendLevelEvent(std::string_view prefix);
// prefix + level in decimal.
std::string LevelEventName(std::string_view prefix, int level);

} // namespace game
