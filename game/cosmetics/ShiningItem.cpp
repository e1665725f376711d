// ShiningItem: the repeating shine sweep.
#include "game/cosmetics/ShiningItem.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/render/Material.h"
#include "host/ui/Image.h"

// Runs a two-phase timer on the image's material: m_t counts up through a sweep, then m_pause
// counts down through the rest, its sign telling Update which phase it is in.
void ShiningItem::OnEnable()
{
    sr = host::Handle<host::Image>(GetGameObject().GetComponent<host::Image>());
    StartSweep();
}

void ShiningItem::StartSweep()
{
    m_t = 0.0f;
    m_pause = -1.0f;
    if (host::Image* image = sr.Get())
        image->GetMaterial().SetFloat("shineWidth", width);
}

void ShiningItem::Update()
{
    host::Image* image = sr.Get();
    if (image == nullptr)
        return;
    const float dt = GetWorld().GetTime().deltaTime;
    if (m_pause >= 0.0f)
    {
        m_pause -= dt;
        if (m_pause < 0.0f)
        {
            image->GetMaterial().SetFloat("shineWidth", 0.0f);
            StartSweep();
        }
        return;
    }
    if (m_t <= shiningTime)
    {
        m_t += dt;
        // With a shiningTime of 0 this avoids a division by zero: the band is put at Min for one
        // frame and the rest follows.
        const float speed = shiningTime > 0.0f ? 1.0f / shiningTime : 0.0f;
        image->GetMaterial().SetFloat("shinePosition", host::Mathf::Lerp(Min, Max, m_t * speed));
    }
    if (m_t > shiningTime)
        m_pause = 0.1f;
}
