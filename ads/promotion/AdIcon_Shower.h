#pragma once
// AdIcon_Shower: one cross-promotion icon widget on a menu panel. It shows a cached icon of the
// reader's `Iconlist` and, while rotation is on, a preview of the next one (its first child) that
// fades in over it and takes its place every 5.8 s of real time: the preview appears 3 s into a
// cycle, replaces the shown icon 1.8 s later, and the next preview is drawn 1 s after that.
//
// The widget's object carries the image display of the shown icon and the button that opens the
// shown app's store page (on_Icon_Click); the first child carries the preview's image display; an
// optional child "cross" is a close button (OnCrossbtn) that hides the widget for 10 s of game time.
// The widget hides itself when the configuration is not finished, cross-promotion or all ads are
// off, the list is empty or its icon cannot be loaded; with nothing cached yet it shows nothing.
// Activation (re)starts everything; hiding stops its routines. Failures are logged "ex-" + text and hide the
// widget. Does not own the reader. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"

#include <string>

class AdIcon_Shower : public host::ComponentOf<AdIcon_Shower>
{
public:
    static constexpr const char* kLoadFailed = "icon not find";
    static constexpr const char* kCrossName = "cross";
    static constexpr float kPreviewAppears = 3.0f;  // (s) real time into a cycle
    static constexpr float kPreviewReplaces = 1.8f; // (s) real time after it appeared
    static constexpr float kNextPreview = 1.0f;     // (s) real time after it replaced the icon
    static constexpr float kCrossHidesFor = 10.0f;  // (s) game time
    static constexpr int kPreviewDraws = 5;         // draws for a preview that differs from the last

    std::string temp_iconurl;
    std::string temp_addpackage;
    std::string tempChild_iconurl;
    std::string tempChild_addpackage;
    bool AdiconSwitch = true;
    host::Handle<host::GameObject> adiconchild;
    bool is_childimage = false;
    int loopturn = 0;

    void OnEnable() override;

    void icon_Controller();
    void switch_IconController();
    void loadicons();
    void loadnextimage();
    void on_Icon_Click();
    void OnCrossbtn();
    void On_nowObject();

private:
    host::Routine LoadSave_Icon_Routine();
    host::Routine ChildObj_LoadSave_Icon_Routine();
    host::Routine CallManageRoutine();
    host::GameObject* CrossChild() const;
    void Hide();
};
