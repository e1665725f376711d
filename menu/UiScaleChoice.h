#pragma once
// UiScaleChoice: the settings panel's "UiScaleButton", which steps the size the menus and the HUD are
// drawn at through the host's choices ("UI 125 %"; host/ui/UiScale.h). Each press writes the host
// settings file, which every canvas follows in its next frame and the next run starts with; the
// game's key table is not used. Without a settings file the button only changes its caption. A
// choice larger than the window has room for is kept, and the note under the button
// ("UiScaleNote") says what the menus are drawn at instead ("Menus at 100 % to fit this window");
// the HUD, which needs less room, grows further. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/UiScale.h"

namespace host
{
class Canvas;
class Text;
} // namespace host

namespace menu
{

class UiScaleChoice : public host::ComponentOf<UiScaleChoice>
{
public:
    host::Handle<host::Text> label;
    host::Handle<host::Text> note;
    host::Handle<host::Canvas> canvas; // the menu's, whose room the note tells

    void OnEnable() override;
    void Update() override;
    void Next();

    float Chosen() const { return m_scale; }

private:
    void Show();

    float m_scale = host::UiScale::kDefault;
    int m_notedPercent = -1; // the shown scale the note was written for
};

} // namespace menu
