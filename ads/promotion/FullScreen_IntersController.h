#pragma once
// FullScreen_IntersController: the house full-screen interstitial, on the full-screen image of the
// scene "FullScrenInstertitial" that the dispatcher loads on top of the current scene when no ad
// network has an interstitial ready.
//
// When its image becomes active it shows a cached house image of the reader's `FullInst_list`
// (random once every entry is cached, else the first), or unloads its scene at once when the
// configuration is not finished, cross-promotion is off or all ads are off. A tap on the image opens
// the promoted app's store page (on_ClickAdButton); the close button and the back key (escape,
// on release) ask the dispatcher for its banner again and unload the scene (on_CloseButton).
//
// The interstitial is one screen above everything: it survives a scene load of the same frame (the
// game's buttons call a placement and then load a scene), its canvas takes every press meant for
// the scene beneath, and a second load while one is open closes the newcomer instead of stacking.
// A picture that cannot be loaded is hidden; the back key and close button still close. Failures
// are logged "ex-" + text. Does not own the reader. Main thread only.

#include "host/core/Component.h"

#include <string>

class FullScreen_IntersController : public host::ComponentOf<FullScreen_IntersController>
{
public:
    static constexpr const char* kSceneName = "FullScrenInstertitial";
    static constexpr const char* kLoadFailed = "icon not find";

    std::string temp_iconurl;
    std::string temp_addpackage;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void icon_Controller();
    void on_CloseButton();
    void on_ClickAdButton();

    // The interstitial open now, if any.
    static FullScreen_IntersController* Open();

private:
    host::Routine LoadSave_Icon_Routine();
    void UnloadScene();
};
