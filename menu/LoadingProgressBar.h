#pragma once
// LoadingProgressBar: fills a bar from empty to full over a fixed span of real time, counted from the
// moment its object is shown, so a loading overlay shows how much of its wait is left. The bar only
// reports the wait; the wait itself belongs to whoever showed the overlay. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace host
{
class Image;
}

class LoadingProgressBar : public host::ComponentOf<LoadingProgressBar>
{
public:
    host::Handle<host::Image> fill; // the bar's filled part
    float seconds = 10.0f;          // time to fill the bar (s of real time)

    void OnEnable() override;
    void Update() override;

private:
    void Show(float share) const;
    float m_shownAt = 0.0f; // (s of real time)
};
