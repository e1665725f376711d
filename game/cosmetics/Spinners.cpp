// Spinners: turntables, rotators, texture scroll and position follow.
#include "game/cosmetics/Spinners.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"

namespace
{
// Independent per-frame movers that share one frame-time helper, so their rates hold per second
// whatever the frame rate. Some keep their own running state, others add to or ease the current
// transform.
float Dt(const host::Component& c)
{
    return c.GetWorld().GetTime().deltaTime;
}
float Turn(bool forward, bool reverse, float degrees)
{
    return (forward ? degrees : 0.0f) - (reverse ? degrees : 0.0f);
}
} // namespace

void Rotate::Start()
{
    // The angles are read once and then accumulated here, because reading Euler angles back from a
    // rotation can yield a different triple for the same orientation.
    m_angles = GetTransform().EulerAngles();
}

void Rotate::Update()
{
    m_angles.y += 100.0f * Dt(*this);
    GetTransform().SetEulerAngles(m_angles);
}

void Rotator::Update()
{
    const float degrees = speed * Dt(*this);
    GetTransform().Rotate(
        {Turn(ForwardX, ReverseX, degrees), Turn(ForwardY, ReverseY, degrees), Turn(ForwardZ, ReverseZ, degrees)});
}

void Cam::Update()
{
    GetTransform().Rotate({0.0f, speed * Dt(*this), 0.0f});
}

void Animationtexture::LateUpdate()
{
    // The offset advances even while the renderer is off, so the pattern reappears further along.
    m_offset = m_offset + Animationspeed * Dt(*this);
    host::MeshRenderer* renderer = GetGameObject().GetComponent<host::MeshRenderer>();
    if (renderer != nullptr && renderer->Enabled() && !renderer->materials.empty() && renderer->materials.front())
        renderer->materials.front()->SetTextureOffset("surfaceTexture", m_offset);
}

void smoothFollowPosition::LateUpdate()
{
    const host::GameObject* followed = target.Get();
    if (followed == nullptr)
        return;
    const host::Vector3 at = followed->GetTransform().Position();
    host::Vector3 p = GetTransform().Position();
    p.x = at.x;
    p.z = at.z;
    // The share is of the remaining gap: damping 2 over a 0.02 s frame closes 4% of it.
    p.y = host::Mathf::Lerp(p.y, at.y + height, heightDamping * Dt(*this));
    GetTransform().SetPosition(p);
}
