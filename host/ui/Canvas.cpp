#include "host/ui/Canvas.h"

#include "host/core/math/Mathf.h"

namespace host
{

float Canvas::ScaleFactor(Vector2 screenSize) const
{
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f &&
          screenSize.y > 0.0f))
        return 1.0f;
    const float logWidth = Mathf::Log(screenSize.x / referenceResolution.x) / Mathf::Log(2.0f);
    const float logHeight = Mathf::Log(screenSize.y / referenceResolution.y) / Mathf::Log(2.0f);
    return Mathf::Pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::CanvasSize(Vector2 screenSize) const
{
    return screenSize / ScaleFactor(screenSize);
}

} // namespace host
