// DetachablePart: loosening onto a hinge, tearing off and putting back.
#include "vehicle2/DetachablePart.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"

using host::Vector3;

void DetachablePart::Awake()
{
    tr = &GetTransform();
    if (host::GameObject* parent = GetGameObject().Parent())
    {
        // The home pose, kept for Reattach(). The body is the root's, since that is the one whose
        // mass Detach() lowers.
        initialParent = parent;
        initialLocalPos = tr->LocalPosition();
        initialLocalRot = tr->LocalRotation();
        parentBody = GetGameObject().Root()->GetComponent<host::Rigidbody>();
    }
    initialPos = tr->LocalPosition();
}

void DetachablePart::Update()
{
    // Knocked too far from where it hangs: the hinge gives and the part falls off.
    if (hinge != nullptr && (initialAnchor - displacedAnchor).SqrMagnitude() > 0.1f)
    {
        GetWorld().Destroy(hinge);
        hinge = nullptr;
    }
}

void DetachablePart::Detach(bool makeJoint)
{
    if (detached)
        return;
    detached = true;
    GetGameObject().SetParent(nullptr, true);
    rb = &GetGameObject().AddComponent<host::Rigidbody>();
    rb->SetMass(mass);
    rb->SetDrag(drag);
    rb->SetAngularDrag(angularDrag);
    // Without a body on the root the part just falls: no mass is moved and no hinge is made.
    if (parentBody == nullptr)
        return;
    // The vehicle keeps at least a tenth of its mass, whatever falls off it.
    m_takenMass = host::Mathf::Min(mass, parentBody->Mass() * 0.9f);
    // Mass 40 on a 1000 kg body leaves 960; mass 50 on a 40 kg body takes only 36 and leaves 4.
    parentBody->SetMass(parentBody->Mass() - m_takenMass);
    // The velocity at the part's own place, so a part of a spinning vehicle goes on moving as it
    // did.
    rb->SetVelocity(parentBody->GetPointVelocity(tr->Position()));
    rb->SetAngularVelocity(parentBody->AngularVelocity());
    if (!makeJoint || joints.empty())
        return;
    const PartJoint& j = joints[static_cast<std::size_t>(host::GlobalRandom().Range(0, static_cast<int>(joints.size())))];
    // Equal at first, so Update() sees no displacement until one of them is changed; its squared
    // limit of 0.1 is about 0.32 m.
    initialAnchor = displacedAnchor = j.hingeAnchor;
    hinge = &GetGameObject().AddComponent<host::HingeJoint>();
    hinge->SetConnectedBody(parentBody);
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetAnchor(j.hingeAnchor);
    hinge->SetAxis(j.hingeAxis);
    hinge->SetConnectedAnchor(initialPos + j.hingeAnchor);
    hinge->SetEnableCollision(false);
    hinge->SetUseLimits(j.useLimits);
    hinge->SetLimits(host::JointLimits{j.minLimit, j.maxLimit, j.bounciness});
    hinge->SetUseSpring(j.useSpring);
    hinge->SetSpring(host::JointSpring{j.springForce, j.springDamper, j.springTargetPosition});
    hinge->SetBreakForce(breakForce);
    hinge->SetBreakTorque(breakForce);
}

void DetachablePart::Reattach()
{
    if (!detached)
        return;
    detached = false;
    // The hinge goes before the body it is attached to.
    if (hinge != nullptr)
        GetWorld().Destroy(hinge);
    hinge = nullptr;
    if (rb != nullptr)
        GetWorld().Destroy(rb);
    rb = nullptr;
    GetGameObject().SetParent(initialParent, false);
    tr->SetLocalPositionAndRotation(initialLocalPos, initialLocalRot);
    // Gives back the amount really taken, not mass, so a capped detach does not make the vehicle
    // heavier: 4 + 36 is 40 again.
    if (parentBody != nullptr)
        parentBody->SetMass(parentBody->Mass() + m_takenMass);
    m_takenMass = 0.0f;
}
