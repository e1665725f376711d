#pragma once
// Light: a light source on its object. Directional lights shine along the object's +z axis from
// infinitely far away; point lights from the object's position up to range. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Color.h"
#include "host/render/detail/LiveRegistry.h"

namespace host
{

enum class LightType
{
    Directional,
    Point,
};

class Light : public ComponentOf<Light>
{
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f; // multiplier of color
    float range = 10.0f;    // point lights only (m)
    bool shadows = true;    // casts shadows when the quality level has them on

    // Keep the base calls when overriding: they list this light for drawing.
    void OnEnable() override { detail::LiveRegistry<Light>::Add(*this, m_slot); }
    void OnDisable() override { detail::LiveRegistry<Light>::Remove(m_slot); }
    template <class Fn> static void ForEachLive(Fn&& fn) { detail::LiveRegistry<Light>::ForEach(fn); }

private:
    detail::LiveSlot m_slot;
};

} // namespace host
