// MouseOrbitImproved: one-finger orbit.
#include "game/cosmetics/MouseOrbitImproved.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"

void MouseOrbitImproved::Start()
{
    const host::Vector3 angles = GetTransform().EulerAngles();
    m_x = angles.y;
    m_y = host::Mathf::DeltaAngle(0.0f, angles.x);
}

void MouseOrbitImproved::LateUpdate()
{
    const host::GameObject* centre = target.Get();
    if (centre == nullptr)
        return;
    if (const host::InputRig* input = host::Input())
    {
        const bool held = input->GetKey(host::KeyCode::Mouse0);
        const host::Vector2 pointer = input->PointerPosition();
        if (held && m_dragging)
        {
            const host::Vector2 delta = pointer - m_lastPointer;
            m_x += delta.x * xSpeed;
            m_y -= delta.y * ySpeed;
        }
        m_dragging = held;
        m_lastPointer = pointer;
    }
    m_y = host::Mathf::Clamp(m_y, yMinLimit, yMaxLimit);
    distance = host::Mathf::Clamp(distance, distanceMin, distanceMax);
    const host::Quaternion rotation = host::Quaternion::Euler(m_y, m_x, 0.0f);
    const host::Vector3 at = centre->GetTransform().Position();
    GetTransform().SetPositionAndRotation(at - rotation * host::Vector3::Forward() * distance, rotation);
}
