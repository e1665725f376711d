// MouseOrbitImproved: drag-to-orbit with wheel zoom.
#include "game/cosmetics/MouseOrbitImproved.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"

void MouseOrbitImproved::OnEnable()
{
    const host::Vector3 angles = GetTransform().EulerAngles();
    m_x = angles.y;
    m_y = host::Mathf::DeltaAngle(0.0f, angles.x);
    m_dragging = false;
    const host::GameObject* centre = target.Get();
    if (centre == nullptr)
        return;
    // The orbit starts on the camera's own spot: angles and distance from the target to it.
    const host::Vector3 to = centre->GetTransform().Position() - GetTransform().Position();
    distance = to.Magnitude();
    if (distance < 1e-4f)
        return;
    m_x = host::Mathf::Atan2(to.x, to.z) * host::Mathf::Rad2Deg;
    m_y = -host::Mathf::Asin(host::Mathf::Clamp(to.y / distance, -1.0f, 1.0f)) * host::Mathf::Rad2Deg;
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
            // Pointer y grows upwards. Dragging up lowers the camera towards the ground and tips
            // the view up; dragging down raises it over the target.
            const host::Vector2 delta = pointer - m_lastPointer;
            m_x += delta.x * xSpeed;
            m_y -= delta.y * ySpeed;
        }
        m_dragging = held;
        m_lastPointer = pointer;
        distance -= input->GetAxis("Mouse ScrollWheel") * zoomSpeed;
    }
    m_y = host::Mathf::Clamp(m_y, yMinLimit, yMaxLimit);
    distance = host::Mathf::Clamp(distance, distanceMin, distanceMax);
    const host::Quaternion rotation = host::Quaternion::Euler(m_y, m_x, 0.0f);
    const host::Vector3 at = centre->GetTransform().Position();
    GetTransform().SetPositionAndRotation(at - rotation * host::Vector3::Forward() * distance, rotation);
}
