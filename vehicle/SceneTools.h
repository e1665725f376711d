#pragma once
// SceneTools: development hot keys of a scene: R reloads the first scene of the build (index 0),
// T toggles slow motion. While active it writes the time scale every frame (slowTime in slow
// motion, else 1), overriding any other writer, which is why it lives only in the development
// scene and never in a level (it would undo the pause and take the repair key). Main thread only.

#include "host/core/Component.h"

namespace Kestrel
{

class SceneTools : public host::ComponentOf<SceneTools>
{
public:
    bool slowTimeMode = false;
    float slowTime = 0.3f;
    int hotkeyReset = 114; // R
    int hotkeyTime = 116;  // T

    void Update() override;
};

} // namespace Kestrel
