// SmoothMouseLook: eased free look.
#include "game/cosmetics/SmoothMouseLook.h"

#include "game/cosmetics/InputControl.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"

// Keeps yaw and pitch as its own state and writes them as an absolute rotation, so turns made
// elsewhere are overwritten while look input is available.
void SmoothMouseLook::OnEnable()
{
    const host::Vector3 angles = GetTransform().EulerAngles();
    m_yaw = angles.y;
    // DeltaAngle brings an angle such as 350 to -10 before the clamp, which would otherwise read
    // it as steeply down.
    m_pitch = host::Mathf::Clamp(host::Mathf::DeltaAngle(0.0f, angles.x), minimumY, maximumY);
    m_smoothX = 0.0f;
    m_smoothY = 0.0f;
}

void SmoothMouseLook::Update()
{
    const InputControl* look = InputControl::instance;
    if (look == nullptr)
        return;
    const float keep = host::Mathf::Clamp01(smoothing);
    // At 0.35, 35% of the last step stays and 65% is new; at 1 input has no effect.
    m_smoothX = m_smoothX * keep + look->lookX * sensitivity * (1.0f - keep);
    m_smoothY = m_smoothY * keep + look->lookY * sensitivity * (1.0f - keep);
    m_yaw += m_smoothX;
    // Looking up is a negative angle about x in a left-handed, y-up frame.
    m_pitch = host::Mathf::Clamp(m_pitch - m_smoothY, minimumY, maximumY);
    GetTransform().SetRotation(host::Quaternion::Euler(m_pitch, m_yaw, 0.0f));
}
