#include "host/ui/Canvas.h"

#include "host/core/math/Mathf.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/UiScale.h"

namespace host
{

float Canvas::ScaleFactor(Vector2 screenSize) const
{
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f &&
          screenSize.y > 0.0f))
        return 1.0f;
    const float logWidth = Mathf::Log(screenSize.x / referenceResolution.x) / Mathf::Log(2.0f);
    const float logHeight = Mathf::Log(screenSize.y / referenceResolution.y) / Mathf::Log(2.0f);
    return Mathf::Pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight)) * PlayerScale();
}

float Canvas::PlayerScale() const
{
    const HostSettings* settings = Platform().settings;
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
