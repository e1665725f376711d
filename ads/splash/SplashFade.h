#pragma once
// SplashFade: the fades of the splash picture, fired by trigger name as the splash controller asks:
// "fadeout" fades the dark cover out (the picture appears), "fadein" fades it back in (the picture
// goes dark). It works on the Image of its own object, turning its colour's alpha on real time, so a
// splash never waits on a paused game. Main thread only.

#include "host/core/Component.h"

#include <string_view>

class SplashFade : public host::ComponentOf<SplashFade>
{
public:
    static constexpr std::string_view kFadeIn = "fadein";
    static constexpr std::string_view kFadeOut = "fadeout";

    float fadeSeconds = 1.0f; // (s) real time of one fade

    // Starts the fade the trigger names; other names are logged and ignored.
    void SetTrigger(std::string_view trigger);
    // Picture opacity now, 0 (covered) .. 1 (shown).
    float Opacity() const { return m_opacity; }

    void OnEnable() override { Apply(); }
    void Update() override;

private:
    void Apply();

    float m_opacity = 0.0f;
    float m_target = 0.0f;
};
