#pragma once
// SuspensionPart: a visual-only linkage piece of a wheel of the second family (a hub, an arm, a
// strut or a solid axle beam). Each frame it follows the wheels it is tied to: a hub sits on its
// wheel's rim and looks along the axle; an arm or strut turns toward its connect point on another
// object (and with stretch scales its length to reach it); a solid axle beam rolls with the line
// between its two wheels. Hubs, arms and struts read the rim and connect point in their mount's space
// (a short walk of local poses) rather than walking up to the world for every read. It never touches the physics. A part registers itself with its
// Suspension's movingParts, where a bending hit moves its connect point (VehicleDamage).
//
// Does not own the wheels, suspensions or connect object. Main thread only; the frame step
// allocates nothing. Units: metres, degrees.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

namespace host
{
class Transform;
}

class Suspension;
class Wheel;

class SuspensionPart : public host::ComponentOf<SuspensionPart>
{
public:
    // What a frame reads sits in the part's first two cache lines (from isHub to m_parentScale), a
    // hub's in the first alone; the rest is read at start, by hits and by the solid axles.
    bool isHub = false;
    bool solidAxle = false;
    bool solidAxleConnector = false;
    host::Handle<Suspension> suspension;
    host::Handle<Wheel> wheel; // taken from the suspension
    bool rotate = false;
    bool stretch = false;
    bool invertRotation = false;
    host::Handle<host::GameObject> connectObj;
    host::Vector3 connectPoint;      // (m) connectObj space
    host::Vector3 localConnectPoint; // (m) the part's parent space: where the connect point is this frame
    float initialDist = 0.01f;       // (m) distance to the connect point at start
    host::Vector3 initialScale = host::Vector3::One();

private:
    host::Vector3 m_parentScale = host::Vector3::One(); // the parent's world scale at start

public:
    host::Transform* tr = nullptr; // the part's own transform, set at start
    host::Vector3 initialConnectPoint; // connectPoint at start (the repair puts it back)
    host::Handle<Wheel> wheel1, wheel2;         // the two ends of a solid axle
    host::Vector3 wheelConnect1, wheelConnect2; // (m) world
    host::Vector3 parentUpDir;

    void Start() override;
    void Update() override;

private:
    // Follows in the parent's space; false when the rim or connect object is not under that parent
    // (or the look runs along its up axis) and the world reads have to do it.
    bool FollowInParentSpace(host::Transform& t, const Suspension* s);
    void FollowSolidAxle();
    // Sets the local z angle, keeping the local x and y ones (degrees).
    void SetLocalRoll(float degrees);
};
