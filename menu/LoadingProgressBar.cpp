// LoadingProgressBar: fill share from the real time since the overlay appeared.
#include "menu/LoadingProgressBar.h"

#include "host/core/World.h"
#include "host/ui/Image.h"

void LoadingProgressBar::OnEnable()
{
    m_shownAt = GetWorld().GetTime().unscaledTime;
    Show(0.0f);
}

void LoadingProgressBar::Update()
{
    const float elapsed = GetWorld().GetTime().unscaledTime - m_shownAt;
    Show(seconds > 0.0f ? elapsed / seconds : 1.0f);
}

void LoadingProgressBar::Show(float share) const
{
    if (host::Image* image = fill.Get())
        image->SetFillAmount(share); // clamped to [0, 1]
}
