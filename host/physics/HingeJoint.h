#pragma once
// HingeJoint: lets its body turn about axis (object space) through anchor only, with optional limits
// and a spring (degrees; spring in N*m/rad). See Joint.h for ownership and threading, and
// PhysicsWorld's joint notes for how limits, springs and breaking behave.

#include "host/physics/Joint.h"

namespace host
{

class HingeJoint final : public JointOf<HingeJoint>
{
public:
    HingeJoint() : JointOf(JointType::Hinge) {}

    bool UseLimits() const { return m_def.useLimits; }
    void SetUseLimits(bool use)
    {
        m_def.useLimits = use;
        Changed();
    }
    const JointLimits& Limits() const { return m_def.limits; }
    void SetLimits(const JointLimits& limits)
    {
        m_def.limits = limits;
        Changed();
    }
    bool UseSpring() const { return m_def.useSpring; }
    void SetUseSpring(bool use)
    {
        m_def.useSpring = use;
        Changed();
    }
    const JointSpring& Spring() const { return m_def.spring; }
    void SetSpring(const JointSpring& spring)
    {
        m_def.spring = spring;
        Changed();
    }
};

} // namespace host
