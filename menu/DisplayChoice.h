#pragma once
// DisplayChoice: the settings panel's display row: "WindowModeButton" steps through window,
// borderless (the whole screen at the desktop's resolution) and fullscreen (the whole screen at the
// chosen resolution); "ResolutionButton" steps through the offered sizes ("1280 x 720"). Each press
// writes the host settings file's display settings (host/ui/DisplaySettings.h), which the window
// applies in its next frame and the next run opens with; the game's key table is not used. Without
// a settings file the buttons only change their captions. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/DisplaySettings.h"

namespace host
{
class Text;
}

namespace menu
{

class DisplayChoice : public host::ComponentOf<DisplayChoice>
{
public:
    host::Handle<host::Text> modeLabel;
    host::Handle<host::Text> resolutionLabel;

    void OnEnable() override;
    void NextMode();
    void NextResolution();

    const host::DisplaySettings& Chosen() const { return m_display; }

private:
    void Store();
    void Show();

    host::DisplaySettings m_display;
};

} // namespace menu
