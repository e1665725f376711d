#pragma once
// MainMenuScript_734: the main menu's controller. It owns the menu's panels and the operations its
// buttons are bound to: the garage (browse, buy with coins, select, paint), the mode and environment
// selection, the three tiers' level lists with their locks, the settings (master volume), the exit
// dialog and the outside links. Choosing a level stores it and, 10 s of real time later behind the
// long loading overlay, loads the stunt level scene (or quits when the performance check said the
// device is too slow). All progress goes through the persistent keys (game/ProgressKeys.h).
//
// Panels by number (m_Panels): 0 exit dialog, 1 main, 2 mode selection, 3 hard tier (mode 2),
// 4 impossible tier (mode 3), 5 garage, 6 settings, 7 easy tier (mode 4), 8 environment selection.
// Exactly one is shown; m_currentPanel names it. A panel number outside m_Panels is refused with a
// log line and changes nothing.
//
// Every delay counts real time, so the overlays and the level load run whatever the time scale is.
// The ad dispatcher is reached through game::AdsBridge and the ad configuration reader through its
// registered instance; with neither present those calls do nothing. Does not own the objects it
// refers to. Main thread only.

#include "menu/MenuLinks.h"

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/Routine.h"

#include <string_view>
#include <vector>

class CarData;
class ChangeTextures;
namespace host
{
class AudioSource;
class Slider;
class Text;
} // namespace host

class MainMenuScript_734 : public host::ComponentOf<MainMenuScript_734>
{
public:
    // --- authored
    std::vector<host::Handle<host::GameObject>> m_Panels; // by panel number (above)
    int m_currentPanel = 1;                               // the panel shown; authored: shown at scene start
    std::vector<host::Handle<host::GameObject>> m_Cars;  // garage cars by car index (CarData, ChangeTextures)
    int m_currentCar = 0;                                // car on show; authored: the car shown first
    host::Handle<CarData> m_carData;                     // record of the car on show (not authored)
    host::Handle<host::AudioSource> m_CLick;             // click sound
    host::Handle<host::Slider> m_VolumeSlider;           // master volume, 0..1
    host::Handle<host::Text> m_Coins;                    // coin balance
    host::Handle<host::Text> m_BtnText;                  // select/buy label; its text is the button's state
    host::Handle<host::Text> m_Price;                    // price line under the car
    host::Handle<host::GameObject> Quality_loading;      // short overlay (3 s) on navigation
    host::Handle<host::GameObject> Main_Quality_loading; // overlay from a level choice until the scene loads
    host::Handle<host::GameObject> pai_cash_ni_ha;       // not-enough-coins popup (closes itself)
    std::vector<host::Handle<host::GameObject>> LocksLeveleasy;  // hard-tier locks by tier-local level
    std::vector<host::Handle<host::GameObject>> LocksLeveleasy2; // impossible-tier locks
    std::vector<host::Handle<host::GameObject>> LocksLeveleasy3; // easy-tier locks
    std::vector<host::Handle<host::GameObject>> btns;            // garage paint buttons by paint index
    menu::MenuLinks links = menu::DefaultMenuLinks();            // more-apps and privacy addresses

    static constexpr float kOverlaySeconds = 3.0f;    // short overlay (s of real time)
    static constexpr float kLevelLoadSeconds = 10.0f; // level choice to scene load (s of real time)
    static constexpr const char* kLevelScene = "MyStuntMobile";
    static constexpr const char* kBuyLabel = "Buy";
    static constexpr const char* kSelectLabel = "Select";
    static constexpr const char* kQuitHelperClass = "com.marrowick.quit_helper.AN_QuitHelper";

    void Start() override;
    void Update() override;

    // --- panels
    void ChangeToSpecific(int Number);
    void MainStartBtn();
    void SettingButton();
    void OnVolumeChange();

    // --- garage (MainMenuGarage.cpp)
    void ActivateCar();
    void CarNext();
    void CarPre();
    void SelectOrBuy();
    void validateTexture();
    void changeTexture(int indx);
    // The car at index counts as owned: its Buyed flag, its "Buy" key, or car 0.
    bool IsCarOwned(int index) const;

    // --- modes and levels (MainMenuLevels.cpp)
    void ModeSelectionBtn(int Number);
    void env_selection();
    void MissionSelection(int Number);

    // --- back buttons
    void levelEasy_back();
    void levelHArd_back();
    void levelImpossible_back();
    void Env_back();
    void Mod_back();
    void Player_back();
    void BackBtn1();

    // --- exit, links and quitting (MainMenuExit.cpp)
    void ExitBtn();
    void ExitYesBtn();
    void ExitNoBtn();
    void quitadd();
    void Quit();
    void RateUsButton();
    void MoreAppsButton();
    void privacy();

private:
    void PlayClick();
    void ShowOverlay();
    void Back(int onlyFrom, int goTo);
    void RefreshLocks(const std::vector<host::Handle<host::GameObject>>& locks, std::string_view tierKey);
    host::GameObject* CarObject(int index) const;
    void SetPanelShown(int number, bool shown);
    host::Routine HideOverlayLater();
    host::Routine LoadLevelLater();
};
