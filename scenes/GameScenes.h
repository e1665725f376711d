#pragma once
// GameScenes: the game's scene catalogue. Names and build indexes are fixed (docs/scenes.md):
//   0 "Splash"          first scene: the consent panel and the timed splash
//   1 "MyMainMenu_734"  main menu (home buttons of the level panels)
//   2 "MyMainMenu"      main menu (the next button at the end of a tier)
//   3 "MyStuntMobile"   stunt level scene (its fail zones put the car back at its checkpoint)
//   4 "MySceneMobile"   level scene (its fail zones end the attempt)
//   5 "FullScrenInstertitial" the house interstitial, loaded on top of the current scene
// Restart and next-level reload the active scene by its build index. Main thread only.

namespace host
{
class SceneCatalogue;
}

namespace scenes
{

inline constexpr int kFirstSceneIndex = 0;
inline constexpr int kMenuIndex = 1;
inline constexpr int kEndOfTierMenuIndex = 2;
inline constexpr int kStuntSceneIndex = 3;
inline constexpr int kClassicSceneIndex = 4;
inline constexpr int kHouseInterstitialIndex = 5;

} // namespace scenes

// Adds the game's scenes to catalogue; false (logged by the catalogue) when a name or index is taken.
bool RegisterGameScenes(host::SceneCatalogue& catalogue);
