#pragma once
// Image: a picture on a UI object: a sprite texture tinted by color, drawn into its UiRect, cut to
// fillAmount of its width (progress bars) and, with preserveAspect, fitted without stretching. An
// optional material carries shader parameters of special effects (the shine sweep's "shineWidth" and
// "shinePosition"). Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Color.h"

#include <memory>

namespace host
{

class Material;
class Texture;

class Image : public ComponentOf<Image>
{
public:
    std::shared_ptr<Texture> sprite;
    Color color = Color::White();
    bool preserveAspect = false;
    bool raycastTarget = true;          // takes pointer presses (see UiSystem::HitTest)
    std::shared_ptr<Material> material; // nullptr: the plain UI material

    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount); // clamped to [0, 1]

    // The image's material, made ("Interface image") on first use when there is none.
    Material& GetMaterial();

private:
    float m_fillAmount = 1.0f;
};

} // namespace host
