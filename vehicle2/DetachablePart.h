#pragma once
// DetachablePart: a body part of a vehicle of the second family that a hit can loosen (it then hangs
// on a hinge at one of its joints and falls off once the hinge breaks or its anchor is knocked too
// far) or tear off (it falls with its own body). Taking it off lightens the vehicle's body by its
// mass, never to zero or below; Reattach() puts it back exactly. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionListener.h"

#include <vector>

namespace host
{
class GameObject;
class HingeJoint;
class Rigidbody;
class Transform;
} // namespace host

// One hinge a loosened part may hang on (part axes; limits in degrees).
struct PartJoint
{
    host::Vector3 hingeAnchor;
    host::Vector3 hingeAxis = host::Vector3(1.0f, 0.0f, 0.0f);
    bool useLimits = false;
    float minLimit = 0.0f, maxLimit = 0.0f, bounciness = 0.0f;
    bool useSpring = false;
    float springTargetPosition = 0.0f, springForce = 0.0f, springDamper = 0.0f;
};

class DetachablePart : public host::ComponentOf<DetachablePart>, public host::CollisionListener
{
public:
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr; // own body while detached
    host::Rigidbody* parentBody = nullptr;
    host::GameObject* initialParent = nullptr;
    host::Vector3 initialLocalPos;
    host::Quaternion initialLocalRot;
    host::HingeJoint* hinge = nullptr;
    bool detached = false;
    host::Vector3 initialPos;
    float mass = 0.1f; // (kg)
    float drag = 0.0f, angularDrag = 0.05f;
    float looseForce = -1.0f; // below 0: never hangs loose
    float breakForce = 25.0f;
    std::vector<PartJoint> joints;
    host::Vector3 initialAnchor, displacedAnchor;

    void Awake() override;
    void Update() override;
    void Detach(bool makeJoint);
    void Reattach();
    void OnJointBreak(float breakForce) override { hinge = nullptr; } // the host removes it

private:
    float m_takenMass = 0.0f;
};
