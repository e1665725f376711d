#pragma once
// PerformanceStats: a frames-per-second label, refreshed once a second, and a restart of the
// current scene at time scale 1 (for a button). Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace host
{
class Text;
}

class PerformanceStats : public host::ComponentOf<PerformanceStats>
{
public:
    host::Handle<host::Text> fpsText;
    float fpsUpdateTime = 0.0f;
    int frames = 0;

    void Update() override;
    void Restart();
};
