// SceneTools: reload and slow motion hot keys.
#include "vehicle/SceneTools.h"

#include "host/core/World.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace Kestrel
{

void SceneTools::Update()
{
    // Without an input rig the hot keys are skipped, but the time scale below is still written
    // from the current slowTimeMode.
    if (const host::InputRig* input = host::Input())
    {
        if (input->GetKeyDown(hotkeyReset))
            (void)GetWorld().LoadScene(0);
        if (input->GetKeyDown(hotkeyTime))
            slowTimeMode = !slowTimeMode;
    }
    GetWorld().SetTimeScale(slowTimeMode ? slowTime : 1.0f);
}

} // namespace Kestrel
