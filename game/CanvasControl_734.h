#pragma once
// CanvasControl_734: the panel controller of a level scene: the overlay panels and their buttons.
//
// Exactly one panel of m_Panels is shown at a time, by number: 0 play (driving controls),
// 1 countdown, 2 pause, 3 authored (fail zones are ignored while it shows), 5 success, 6 failure
// (4 is unused). It runs the start countdown ("3", "2", "1" at 1.2 s of game time each, then the play
// panel), toggles pause (time scale 0 and back to 1), and leaves or reloads the scene from the home,
// restart and next buttons, sending the analytics events and calling the ad dispatcher on the way
// (through AdsBridge: with no dispatcher a call does nothing). Home, restart and next leave with the
// time scale at 1; the next-level branch that returns to the menu leaves it as it was.
//
// The countdown runs on game time, so pausing during it holds it; the resume overlay counts real
// time, so it runs while paused. Next on level 14 or 15, or on level 9 of "MyStuntMobile", returns to
// "MyMainMenu"; so does Next on the last level of the scene's level list, rather than loading a level
// that does not exist. Does not own its panels. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/Routine.h"

#include <vector>

namespace host
{
class Text;
}

class CanvasControl_734 : public host::ComponentOf<CanvasControl_734>
{
public:
    std::vector<host::Handle<host::GameObject>> m_Panels; // by panel number (authored; 4 may be empty)
    int m_currentPanel = 0;                               // the panel shown; authored value: shown at start
    host::Handle<host::Text> STARTTime;                   // countdown digit (authored)
    host::Handle<host::GameObject> Quality_loading;       // short overlay while resuming (authored)
    host::Handle<host::GameObject> Quality_loading1;      // overlay when leaving the level (authored)
    int t = 4;                                            // countdown counter
    bool pause = false;

    static constexpr const char* kHomeScene = "MyMainMenu_734";
    static constexpr const char* kEndOfTierScene = "MyMainMenu";
    static constexpr const char* kStuntScene = "MyStuntMobile";
    static constexpr float kCountdownStep = 1.2f; // (s of game time)
    static constexpr float kResumeOverlay = 3.0f; // (s of real time)

    void ChangtoSpecficChannel(int number);
    void GameStarter();
    void GamePauseButton();
    void HomeButton_pause();
    void HomeButton_success();
    void HomeButton_fail();
    void RestartButton_pause();
    void RestartButton_success();
    void RestartButton_fail();
    void NextButton();
    void timeee();

private:
    void SetPanelActive(int number, bool active);
    void Home(void (*adCall)());
    void Restart(void (*adCall)());
    void ShowLeavingOverlay();
    host::Routine HideResumeOverlay();
};
