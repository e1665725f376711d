#pragma once
// ShiningItem: a shine that sweeps across an interface image again and again. Its material's
// "shineWidth" is set to `width` and "shinePosition" runs from Min to Max over shiningTime seconds;
// the band then rests 0.1 s where it ended (Min and Max are chosen off the picture), "shineWidth" goes
// to 0 and at once the sweep starts over, for as long as the object is active; each activation
// starts a sweep from Min. Game time. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace host
{
class Image;
}

class ShiningItem : public host::ComponentOf<ShiningItem>
{
public:
    float shiningTime = 1.0f; // (s)
    float width = 0.2f;
    float Max = 1.0f;
    float Min = 0.0f;
    host::Handle<host::Image> sr;

    void OnEnable() override;
    void Update() override;

private:
    void StartSweep();

    float m_t = 0.0f;
    float m_pause = -1.0f; // time left of the rest between sweeps; negative while sweeping (s)
};
