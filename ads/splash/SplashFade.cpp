/*
 * Moves an opacity towards a target a little each frame and writes it to the image's alpha; a
 * trigger only changes the target, so a fade reversed midway continues from the opacity it had
 * reached.
 */
#include "ads/splash/SplashFade.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Image.h"

#include <algorithm>
#include <string>

void SplashFade::SetTrigger(std::string_view trigger)
{
    if (trigger == kFadeOut)
        m_target = 1.0f;
    else if (trigger == kFadeIn)
        m_target = 0.0f;
    else
        host::LogWarning("SplashFade: no fade named \"" + std::string(trigger) + "\"");
}

void SplashFade::Update()
{
    if (m_opacity == m_target)
        return;
    // With fadeSeconds 0.5, a 0.1 s frame moves the opacity by 0.2. A zero or negative duration
    // gives a step of 1, which completes the fade in one frame.
    const float step = fadeSeconds > 0.0f ? GetWorld().GetTime().unscaledDeltaTime / fadeSeconds : 1.0f;
    m_opacity =
        m_target > m_opacity ? std::min(m_target, m_opacity + step) : std::max(m_target, m_opacity - step);
    Apply();
}

void SplashFade::Apply()
{
    if (host::Image* image = GetGameObject().GetComponent<host::Image>())
        image->color.a = m_opacity;
}
