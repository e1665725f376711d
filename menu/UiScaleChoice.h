#pragma once
// UiScaleChoice: the settings panel's "UiScaleButton", which steps the size the menus and the HUD are
// drawn at through the host's choices ("UI 125 %"; host/ui/UiScale.h). Each press writes the host
// settings file, which every canvas follows in its next frame and the next run starts with; the
// game's key table is not used. Without a settings file the button only changes its caption. Main
// thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/UiScale.h"

namespace host
{
class Text;
}

namespace menu
{

class UiScaleChoice : public host::ComponentOf<UiScaleChoice>
{
public:
    host::Handle<host::Text> label;

    void OnEnable() override;
    void Next();

    float Chosen() const { return m_scale; }

private:
    void Show();

    float m_scale = host::UiScale::kDefault;
};

} // namespace menu
