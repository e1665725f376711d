/*
 * Keeps the fill amount within 0 to 1, counting NaN as 0, and makes a missing material on demand.
 */
#include "host/ui/Image.h"

#include "host/core/math/Mathf.h"
#include "host/render/Material.h"

namespace host
{

void Image::SetFillAmount(float amount)
{
    m_fillAmount = Mathf::Clamp01(amount == amount ? amount : 0.0f);
}

Material& Image::GetMaterial()
{
    if (material == nullptr)
        material = Material::Create("Interface image", "Interface");
    return *material;
}

} // namespace host
