// PhysicsWorld: joints (fixed, hinge, spherical), hinge springs and breaking.
//
// Breaking: the engine measures one impulse per joint; a joint breaks once it exceeds
// min(breakForce, breakTorque) * dt, i.e. the force and torque thresholds are taken as one.
// Hinge limits hold hard (their bounciness is not modelled); the hinge spring is a torque
// spring * (target - angle) - damper * (rate of the angle), applied equal and opposite to the bodies.

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/Validation.h"
#include "host/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace host
{

namespace physics_detail
{

namespace
{
// Turns a force limit into the impulse the engine compares with: breakForce 500 and breakTorque
// 200 at a 0.02 s step give 200 * 0.02 = 4. An infinite limit is handled apart, since infinity
// times a zero step would be NaN.
void SetBreakThreshold(JointSlot& j, float dt)
{
    const float limit = Mathf::Min(j.def.breakForce, j.def.breakTorque);
    j.constraint->setBreakingImpulseThreshold(limit < Mathf::Infinity ? limit * dt : SIMD_INFINITY);
}

void RemoveFrom(std::vector<std::uint32_t>& list, std::uint32_t index)
{
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
}
} // namespace

// The world holds a plain pointer to the constraint, so it has to be taken out before the object
// is destroyed. A broken joint has already left the world, and only its object is freed here.
// Calling this twice does no harm.
void WorldImpl::RemoveConstraint(JointSlot& j)
{
    if (j.inWorld)
        world->removeConstraint(j.constraint.get());
    j.inWorld = false;
    j.constraint.reset();
}

// Builds the engine constraint from the slot's settings, replacing any earlier one. It fails only
// if the joint's own body is missing. The anchor and rest rotation are measured on the first build
// and reused afterwards.
bool WorldImpl::BuildConstraint(JointSlot& j, std::string& error)
{
    RemoveConstraint(j);
    BodySlot* a = bodies.At(j.body);
    // No connected body means the joint is tied to the world: its origin then serves as the pose
    // of B, and the engine's shared fixed body takes the place of a second one.
    BodySlot* b = bodies.At(j.connected);
    if (a == nullptr)
    {
        error = "its body does not exist";
        return false;
    }
    const JointDef& d = j.def;
    // Only a hinge uses the axis; with Forward the rotation below is the identity.
    const Vector3 axis = d.type == JointType::Hinge ? d.axis.Normalized() : Vector3::Forward();
    // The engine's hinge turns about the z axis of its frames.
    const Quaternion axisRotation = Quaternion::FromToRotation(Vector3::Forward(), axis);
    const Pose originA = OriginPose(*a);
    const Pose originB = b != nullptr ? OriginPose(*b) : Pose{};
    // Measured once per configuration, because a rebuild in mid-motion would otherwise make the
    // current bend the new rest pose. Example without rotation: body at (0, 2, 0) with anchor (0,
    // 1, 0) puts the world anchor at (0, 3, 0), and for a connected body at (0, 5, 0) the
    // connected anchor becomes (0, -2, 0).
    if (!j.configured)
    {
        const Vector3 worldAnchor = originA.position + originA.rotation * d.anchor;
        if (d.autoConfigureConnectedAnchor)
            j.def.connectedAnchor = Quaternion::Inverse(originB.rotation) * (worldAnchor - originB.position);
        // Whatever the bodies' relative rotation is now becomes the joint's rest rotation.
        j.restRotationB = Quaternion::Inverse(originB.rotation) * originA.rotation * axisRotation;
        j.configured = true;
    }

    // Anchors are given relative to the body's origin, while the engine wants them relative to its
    // own body transform; the inverse of frame converts between the two.
    const btTransform frameA = a->frame.inverse() * ToBullet(d.anchor, axisRotation);
    const btTransform anchorB = ToBullet(j.def.connectedAnchor, j.restRotationB);
    const btTransform frameB = b != nullptr ? b->frame.inverse() * anchorB : anchorB;
    btRigidBody& rbA = *a->body;
    btRigidBody& rbB = b != nullptr ? *b->body : btTypedConstraint::getFixedBody();
    switch (d.type)
    {
    case JointType::Fixed:
        j.constraint = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
        break;
    case JointType::Hinge:
    {
        auto hinge = std::make_unique<btHingeConstraint>(rbA, rbB, frameA, frameB, false);
        // Without this call the hinge turns freely. The limits are in degrees and the engine takes
        // radians.
        if (d.useLimits)
            hinge->setLimit(d.limits.min * Mathf::Deg2Rad, d.limits.max * Mathf::Deg2Rad);
        j.constraint = std::move(hinge);
        break;
    }
    case JointType::Spherical:
        // Only the anchor points matter here, so the rest rotation has no effect on a spherical
        // joint.
        j.constraint =
            std::make_unique<btPoint2PointConstraint>(rbA, rbB, frameA.getOrigin(), frameB.getOrigin());
        break;
    }
    // Has to be set on every build, since ApplyJointSprings refreshes the threshold only when the
    // step length changes.
    SetBreakThreshold(j, lastStep);
    // The engine's flag means "disable collisions between the linked bodies", hence the negation.
    world->addConstraint(j.constraint.get(), !d.enableCollision);
    j.inWorld = true;
    // A sleeping body wouldn't respond to the new constraint.
    rbA.activate(true);
    if (b != nullptr)
        rbB.activate(true);
    return true;
}

// A constraint copies its frames when it is built, so a change to a body's frame reaches its
// joints only through a rebuild. Broken joints are passed over and stay broken. BuildConstraint
// doesn't touch the joints lists, so the loop may iterate over one directly.
void WorldImpl::RebuildJointsOf(BodySlot& body)
{
    for (std::uint32_t index : body.joints)
    {
        JointSlot* j = joints.At(index);
        if (j == nullptr || j->broken || !j->inWorld)
            continue;
        std::string error;
        (void)BuildConstraint(*j, error);
    }
}

// Belongs before the engine's step, which consumes the torques, and before lastStep takes the new
// dt, or the change of step length would go unnoticed.
void WorldImpl::ApplyJointSprings(float dt)
{
    for (std::uint32_t i = 1; i < joints.End(); ++i)
    {
        JointSlot* j = joints.At(i);
        if (j == nullptr || !j->inWorld)
            continue;
        if (dt != lastStep)
            SetBreakThreshold(*j, dt);
        if (j->def.type != JointType::Hinge || !j->def.useSpring)
            continue;
        // The cast relies on the type test above and on every change of settings going through a
        // rebuild, which keeps def.type and the constraint's class in agreement.
        auto& hinge = static_cast<btHingeConstraint&>(*j->constraint);
        btRigidBody& a = hinge.getRigidBodyA();
        btRigidBody& b = hinge.getRigidBodyB();
        // Angle of the body's joint frame against the connected one about the hinge axis (frame z):
        // a positive angle turns the body the positive way about the axis.
        const btMatrix3x3 frameA = a.getWorldTransform().getBasis() * hinge.getAFrame().getBasis();
        const btMatrix3x3 frameB = b.getWorldTransform().getBasis() * hinge.getBFrame().getBasis();
        const btMatrix3x3 relative = frameB.transpose() * frameA;
        // For a turn by t about z, the first column of the matrix is (cos t, sin t, 0), so a
        // quarter turn reads atan2(1, 0) = 90 degrees. The angle wraps at 180 degrees and full
        // turns are not counted.
        const float angle = std::atan2(relative[1][0], relative[0][0]);
        const btVector3 axis = frameA.getColumn(2);
        const float rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
        const JointSpring& spring = j->def.spring;
        // With spring 10, target 90 degrees, angle 0, damper 2 and rate 1 rad/s, this is 10 *
        // 1.571 - 2 = 13.7.
        const float torque =
            spring.spring * (spring.targetPosition * Mathf::Deg2Rad - angle) - spring.damper * rate;
        a.applyTorque(axis * torque);
        b.applyTorque(axis * -torque);
        // Torque alone doesn't wake a body, so a joint with an active spring keeps its bodies
        // awake.
        a.activate(true);
        b.activate(true);
    }
}

// The engine disables a constraint whose impulse went over the threshold, and that is the sign
// looked for here, so this belongs after the step.
void WorldImpl::CheckJointBreaks()
{
    for (std::uint32_t i = 1; i < joints.End(); ++i)
    {
        JointSlot* j = joints.At(i);
        if (j == nullptr || !j->inWorld || j->constraint->isEnabled())
            continue;
        j->broken = true;
        // The object itself is kept until RemoveConstraint or a rebuild frees it. The slot and its
        // id stay valid too, which lets IsJointBroken answer afterwards.
        world->removeConstraint(j->constraint.get());
        j->inWorld = false;
        // With the list full the joint still breaks; only its entry is left out.
        if (jointBreaks.size() < jointBreaks.capacity())
            jointBreaks.push_back(
                {JointId{j->self, j->generation}, Mathf::Min(j->def.breakForce, j->def.breakTorque)});
    }
}

} // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::JointSlot;
using physics_detail::WorldImpl;

// Everything that can be refused is checked before the slot is filled, so a refusal returns an
// empty id and leaves no half-made joint behind.
JointId PhysicsWorld::CreateJoint(const JointDef& def)
{
    WorldImpl& w = *m_impl;
    if (const std::string error = physics_detail::ValidateJointDef(def); !error.empty())
    {
        LogError("PhysicsWorld: joint refused: " + error);
        return {};
    }
    BodySlot* a = w.bodies.Get(def.body);
    BodySlot* b = def.connectedBody ? w.bodies.Get(def.connectedBody) : nullptr;
    if (a == nullptr || (def.connectedBody && b == nullptr) || a == b)
    {
        LogError("PhysicsWorld: joint refused: it needs an existing body and a different connected body");
        return {};
    }
    const std::uint32_t index = w.joints.Allocate();
    if (index == 0)
    {
        LogError("PhysicsWorld: joint refused: the world already holds its limit of " +
                 std::to_string(w.joints.Limit()) + " joints (capacity set by PhysicsWorldSettings::maxJoints)");
        return {};
    }
    JointSlot& j = *w.joints.At(index);
    j.def = def;
    j.body = a->self;
    j.connected = b != nullptr ? b->self : 0;
    // Both bodies list the joint, so that RebuildJointsOf finds it from either side.
    a->joints.push_back(index);
    if (b != nullptr)
        b->joints.push_back(index);
    std::string error;
    (void)w.BuildConstraint(j, error);
    return JointId{index, j.generation};
}

// An outdated id is ignored. The slot is released last, because its body indices are still needed
// to clean up the lists.
void PhysicsWorld::DestroyJoint(JointId id)
{
    WorldImpl& w = *m_impl;
    JointSlot* j = w.joints.Get(id);
    if (j == nullptr)
        return;
    w.RemoveConstraint(*j);
    if (BodySlot* a = w.bodies.At(j->body))
        physics_detail::RemoveFrom(a->joints, id.index);
    if (BodySlot* b = w.bodies.At(j->connected))
        physics_detail::RemoveFrom(b->joints, id.index);
    w.joints.Release(id.index);
}

bool PhysicsWorld::IsValid(JointId id) const
{
    return m_impl->joints.Get(id) != nullptr;
}

// Returns a reference into the slot, so it is good only while the joint exists, and it shows the
// connected anchor as worked out by BuildConstraint. An unknown id gives shared default settings.
const JointDef& PhysicsWorld::JointSettings(JointId id) const
{
    static const JointDef none;
    const JointSlot* j = m_impl->joints.Get(id);
    return j != nullptr ? j->def : none;
}

// The new settings are checked in full before the old joint is touched, so a refusal leaves it
// working as before. The id stays the same.
bool PhysicsWorld::SetJointSettings(JointId id, const JointDef& def)
{
    WorldImpl& w = *m_impl;
    JointSlot* j = w.joints.Get(id);
    if (j == nullptr)
        return false;
    if (const std::string error = physics_detail::ValidateJointDef(def); !error.empty())
    {
        LogError("PhysicsWorld: joint settings refused: " + error);
        return false;
    }
    BodySlot* a = w.bodies.Get(def.body);
    BodySlot* b = def.connectedBody ? w.bodies.Get(def.connectedBody) : nullptr;
    if (a == nullptr || (def.connectedBody && b == nullptr) || a == b)
    {
        LogError(
            "PhysicsWorld: joint settings refused: it needs an existing body and a different connected body");
        return false;
    }
    w.RemoveConstraint(*j);
    // The old body indices must be read before they are overwritten below; the joint may be moving
    // to other bodies.
    if (BodySlot* old = w.bodies.At(j->body))
        physics_detail::RemoveFrom(old->joints, id.index);
    if (BodySlot* old = w.bodies.At(j->connected))
        physics_detail::RemoveFrom(old->joints, id.index);
    j->def = def;
    j->body = a->self;
    j->connected = b != nullptr ? b->self : 0;
    // Makes the build measure the rest pose again from where the bodies are now. Clearing broken
    // means that new settings also bring a broken joint back.
    j->configured = false;
    j->broken = false;
    a->joints.push_back(id.index);
    if (b != nullptr)
        b->joints.push_back(id.index);
    std::string error;
    return w.BuildConstraint(*j, error);
}

// False for an unknown id as well, so use IsValid to tell an intact joint from a destroyed one.
bool PhysicsWorld::IsJointBroken(JointId id) const
{
    const JointSlot* j = m_impl->joints.Get(id);
    return j != nullptr && j->broken;
}

} // namespace host
