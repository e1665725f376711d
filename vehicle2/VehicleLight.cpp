// VehicleLight: the glass material and the light sources of a lamp.
#include "vehicle2/VehicleLight.h"

#include "vehicle2/ShatterPart.h"

#include "host/core/GameObject.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"

void VehicleLight::Awake()
{
    rend = GetGameObject().GetComponent<host::MeshRenderer>();
    if (rend != nullptr && !rend->materials.empty() && !offMaterial)
        offMaterial = rend->materials.front();
    shatter = GetGameObject().GetComponent<ShatterPart>();
}

void VehicleLight::Update()
{
    if (shatter != nullptr && shattered != shatter->shattered)
        shattered = shatter->shattered;
    // Lights and glass are set again only when something they follow changed.
    const auto state = static_cast<std::uint8_t>(
        (on ? 1u : 0u) | (halfOn ? 2u : 0u) | (shattered ? 4u : 0u) | (sharer != nullptr && sharer->on ? 8u : 0u) |
        (sharer != nullptr && sharer->shattered ? 16u : 0u));
    if (state == m_shown)
        return;
    m_shown = state;
    if (sharedLight != nullptr && sharer != nullptr)
    {
        const bool pairLit = on && sharer->on && !shattered && !sharer->shattered;
        sharedLight->SetEnabled(pairLit);
        if (targetLight != nullptr)
            targetLight->SetEnabled(!shattered && on && !pairLit);
    }
    else if (targetLight != nullptr)
        targetLight->SetEnabled(!shattered && on); // a lamp without a partner still switches its light
    if (rend == nullptr)
        return;
    if (shattered && shatter != nullptr && shatter->brokenMaterial)
        rend->SetSharedMaterial(shatter->brokenMaterial);
    else if (shattered && shatter != nullptr)
        return; // hidden by its ShatterPart
    else
        rend->SetSharedMaterial(on || halfOn ? onMaterial : offMaterial);
}
