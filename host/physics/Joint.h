#pragma once
// Joint: base of the joint components (FixedJoint, HingeJoint). Joins the Rigidbody on its own object
// to a connected Rigidbody, or to the world when there is none. Anchors are in the object's space
// (anchor) and in the connected body's space, or world space without one (connectedAnchor), metres.
// The joint exists in physics while both bodies do; once it breaks, listeners on its object get
// OnJointBreak and the component is destroyed. Owned by its object; main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/JointDef.h"
#include "host/physics/PhysicsIds.h"

#include <memory>

namespace host
{

class PhysicsScene;
class Rigidbody;

class Joint : public Component
{
public:
    Rigidbody* ConnectedBody() const { return m_connected.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 Anchor() const { return m_def.anchor; }
    void SetAnchor(Vector3 anchor);
    Vector3 ConnectedAnchor() const;
    void SetConnectedAnchor(Vector3 anchor);
    bool AutoConfigureConnectedAnchor() const { return m_def.autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    Vector3 Axis() const { return m_def.axis; }
    void SetAxis(Vector3 axis);
    float BreakForce() const { return m_def.breakForce; } // (N)
    void SetBreakForce(float force);
    float BreakTorque() const { return m_def.breakTorque; } // (N*m)
    void SetBreakTorque(float torque);
    bool EnableCollision() const { return m_def.enableCollision; }
    void SetEnableCollision(bool enable);

    JointId Id() const { return m_id; }

protected:
    explicit Joint(JointType type) { m_def.type = type; }
    Joint(const Joint& other) : Component(other), m_def(other.m_def), m_connected(other.m_connected) {}

    void Changed(); // rebuilds the joint in physics
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    JointDef m_def; // the body ids are filled in by the scene

private:
    friend class PhysicsScene;
    PhysicsScene* m_scene = nullptr;
    JointId m_id;
    Handle<Rigidbody> m_connected;
    std::size_t m_slot = 0;
};

template <class T> class JointOf : public Joint
{
public:
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string_view TypeName() const override
    {
        static const std::string name = detail::DemangledTypeName(typeid(T).name());
        return name;
    }

protected:
    explicit JointOf(JointType type) : Joint(type) {}
    JointOf(const JointOf&) = default;
};

} // namespace host
