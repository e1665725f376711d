/*
 * Keeps a joint's settings in its definition and passes edits on to the physics scene. Each setter
 * stores its value first and then calls Changed, because the scene reads the joint as it stands.
 * Enabling registers the joint with the world's scene; disabling or destroying it unregisters it.
 */
#include "host/physics/Joint.h"

#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"

namespace host
{

void Joint::Changed()
{
    // Outside a scene the edit just stays stored until the joint is registered.
    if (m_scene != nullptr)
        m_scene->JointChanged(*this);
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    m_connected = Handle<Rigidbody>(body);
    Changed();
}

Vector3 Joint::ConnectedAnchor() const
{
    // With automatic configuration the physics side knows the anchor it worked out.
    if (m_scene != nullptr && m_scene->Physics().IsValid(m_id))
        return m_scene->Physics().JointSettings(m_id).connectedAnchor;
    // Without a live physics joint, only the stored value is available.
    return m_def.connectedAnchor;
}

void Joint::SetConnectedAnchor(Vector3 anchor)
{
    m_def.connectedAnchor = anchor;
    Changed();
}

void Joint::SetAnchor(Vector3 anchor)
{
    m_def.anchor = anchor;
    Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic)
{
    m_def.autoConfigureConnectedAnchor = automatic;
    Changed();
}

void Joint::SetAxis(Vector3 axis)
{
    m_def.axis = axis;
    Changed();
}

void Joint::SetBreakForce(float force)
{
    m_def.breakForce = force;
    Changed();
}

void Joint::SetBreakTorque(float torque)
{
    m_def.breakTorque = torque;
    Changed();
}

void Joint::SetEnableCollision(bool enable)
{
    m_def.enableCollision = enable;
    Changed();
}

void Joint::OnEnable()
{
    if (m_scene == nullptr)
        if (PhysicsScene* scene = GetWorld().GetSystem<PhysicsScene>())
            scene->Register(*this);
}

void Joint::OnDisable()
{
    if (m_scene != nullptr)
        m_scene->Unregister(*this);
}

void Joint::OnDestroy()
{
    // After OnDisable has unregistered the joint, m_scene is null and this does nothing.
    if (m_scene != nullptr)
        m_scene->Unregister(*this);
}

} // namespace host
