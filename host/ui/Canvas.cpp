/*
 * Works out how many screen pixels one canvas unit takes. Fit compares the screen with the
 * reference resolution, ScaleFactor multiplies in the player's cached choice and limits
 * enlargement, and CanvasSize and ShownUiScale derive from that result.
 */
#include "host/ui/Canvas.h"

#include "host/core/math/Mathf.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/UiScale.h"

namespace host
{

float Canvas::Fit(Vector2 screenSize) const
{
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f &&
          screenSize.y > 0.0f))
        return 1.0f;
    // Blending logarithms weighs doubling and halving equally: ratios 2 and 0.5 at match 0.5 give
    // 1, not 1.25.
    const float logWidth = Mathf::Log(screenSize.x / referenceResolution.x) / Mathf::Log(2.0f);
    const float logHeight = Mathf::Log(screenSize.y / referenceResolution.y) / Mathf::Log(2.0f);
    return Mathf::Pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

float Canvas::ScaleFactor(Vector2 screenSize) const
{
    const float fit = Fit(screenSize);
    const float player = PlayerScale();
    if (player <= 1.0f || !(screenSize.x > 0.0f && screenSize.y > 0.0f))
        return fit * player;
    // A larger choice grows the canvas only as far as its layout still fits; never below 100 %.
    const Vector2 layout = layoutSize.x > 0.0f && layoutSize.y > 0.0f ? layoutSize : referenceResolution;
    if (!(layout.x > 0.0f && layout.y > 0.0f))
        return fit * player;
    // With fit 1, player 1.5 and room 1.2 the result is 1.2; with room 0.8 it stays at fit, 1.
    const float room = Mathf::Min(screenSize.x / layout.x, screenSize.y / layout.y);
    return Mathf::Max(fit, Mathf::Min(fit * player, room));
}

float Canvas::ShownUiScale(Vector2 screenSize) const
{
    return ScaleFactor(screenSize) / Fit(screenSize);
}

float Canvas::PlayerScale() const
{
    const HostSettings* settings = Platform().settings;
    // The scale is loaded again only when the settings object or its revision changes; null has no
    // revision to compare.
    if (settings == m_settingsSeen && (settings == nullptr || settings->Revision() == m_settingsRevision))
        return m_playerScale;
    m_settingsSeen = settings;
    m_settingsRevision = settings != nullptr ? settings->Revision() : 0;
    m_playerScale = settings != nullptr ? UiScale::Load(*settings) : UiScale::kDefault;
    return m_playerScale;
}

Vector2 Canvas::CanvasSize(Vector2 screenSize) const
{
    return screenSize / ScaleFactor(screenSize);
}

} // namespace host
