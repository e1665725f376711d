/*
 * Checks body, collider, wheel and joint definitions field by field and returns a message for the
 * first check that fails, or an empty string when they all pass. Small predicates hold the range
 * rules, and the validators combine them with checks that span several fields. A collider's shape
 * goes through ValidateShape, which can also be called by itself. Definitions are only read: no
 * value is clamped or normalized here.
 */
#include "host/physics/detail/Validation.h"

#include "host/core/math/Mathf.h"
#include "host/physics/CollisionLayers.h"

#include <cmath>

namespace host::physics_detail
{

namespace
{
// Zero passes, while NaN and both infinities are refused; Limit is the variant that lets +infinity
// through.
bool NonNegative(float v)
{
    return Mathf::IsFinite(v) && v >= 0.0f;
}
bool Positive(float v)
{
    return Mathf::IsFinite(v) && v > 0.0f;
}
// Limits may be +infinity (no limit) but not NaN or negative.
bool Limit(float v)
{
    return !std::isnan(v) && v >= 0.0f;
}
// The bound comes from kLayerCount, but the callers' messages spell the range out as 0..31, so a
// change of the count has to reach those texts too.
bool LayerOk(int layer)
{
    return layer >= 0 && layer < kLayerCount;
}

// The five values are checked one by one under the same rule and are not compared with each other.
bool CurveOk(const WheelFrictionCurve& c)
{
    return NonNegative(c.extremumSlip) && NonNegative(c.extremumValue) && NonNegative(c.asymptoteSlip) &&
           NonNegative(c.asymptoteValue) && NonNegative(c.stiffness);
}
} // namespace

bool IsFinite(Vector3 v)
{
    return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y) && Mathf::IsFinite(v.z);
}

bool IsUnit(Quaternion q)
{
    if (!Mathf::IsFinite(q.x) || !Mathf::IsFinite(q.y) || !Mathf::IsFinite(q.z) || !Mathf::IsFinite(q.w))
        return false;
    // Dot(q, q) is the squared length, so the length itself may be off by about 0.001: 1.0005
    // squares to about 1.001 and passes, 1.002 squares to about 1.004 and fails.
    return Mathf::Abs(Quaternion::Dot(q, q) - 1.0f) < 2e-3f;
}

std::string ValidateBodyDef(const BodyDef& def)
{
    if (!IsFinite(def.position) || !IsFinite(def.linearVelocity) || !IsFinite(def.angularVelocity))
        return "position or velocity is not finite";
    if (!IsUnit(def.rotation))
        return "rotation is not a unit quaternion";
    if (!Positive(def.mass))
        return "mass must be positive and finite";
    if (!NonNegative(def.drag) || !NonNegative(def.angularDrag))
        return "drag must be non-negative and finite";
    // Limit rather than NonNegative, so +infinity is accepted for both fields.
    if (!Limit(def.maxAngularVelocity) || !Limit(def.maxDepenetrationVelocity))
        return "velocity limits must be non-negative";
    return {};
}

std::string ValidateShape(const ColliderShapeDesc& shape)
{
    switch (shape.type)
    {
    case ColliderShape::Box:
        // A side of zero is allowed: BuildShape raises each half extent to at least kMinExtent.
        if (!IsFinite(shape.size) || shape.size.x < 0.0f || shape.size.y < 0.0f || shape.size.z < 0.0f)
            return "box size must be non-negative and finite";
        return {};
    case ColliderShape::Sphere:
        if (!NonNegative(shape.radius))
            return "sphere radius must be non-negative and finite";
        return {};
    case ColliderShape::Capsule:
        // The height may be less than twice the radius. With radius 0.5 and height 0.6, BuildShape
        // gets 0.6 - 1.0 = -0.4 for the cylinder part and raises it to 0, which leaves a ball.
        if (!NonNegative(shape.radius) || !NonNegative(shape.height))
            return "capsule radius and height must be non-negative and finite";
        // Compares the enum as a range, which relies on X being its lowest and Z its highest
        // enumerator.
        if (shape.direction < CapsuleDirection::X || shape.direction > CapsuleDirection::Z)
            return "capsule direction must be x, y or z";
        return {};
    case ColliderShape::ConvexMesh:
    case ColliderShape::TriangleMesh:
        // The null test has to come first, since IsValid is called through the pointer.
        if (!shape.mesh || !shape.mesh->IsValid())
            return "mesh is missing, empty or broken";
        // Zero and negative factors pass. MakeHull takes its minimum and maximum after scaling, so
        // a mirrored mesh still gets an ordered box.
        if (!IsFinite(shape.meshScale))
            return "mesh scale is not finite";
        return {};
    }
    // Reached when type holds a value that matches none of the cases, since each case returns by
    // itself.
    return "unknown shape type";
}

std::string ValidateColliderDef(const ColliderDef& def)
{
    if (!IsFinite(def.position))
        return "position is not finite";
    if (!IsUnit(def.rotation))
        return "rotation is not a unit quaternion";
    if (!LayerOk(def.layer))
        return "layer must be 0..31";
    return ValidateShape(def.shape);
}

std::string ValidateWheelDef(const WheelColliderDef& def)
{
    if (!IsFinite(def.position))
        return "position is not finite";
    if (!IsUnit(def.rotation))
        return "rotation is not a unit quaternion";
    if (!Positive(def.radius))
        return "radius must be positive and finite";
    if (!NonNegative(def.suspensionDistance))
        return "suspension distance must be non-negative and finite";
    if (!NonNegative(def.suspensionSpring.spring) || !NonNegative(def.suspensionSpring.damper) ||
        !Mathf::IsFinite(def.suspensionSpring.targetPosition))
        return "spring rate and damper must be non-negative and finite";
    if (!Positive(def.mass))
        return "wheel mass must be positive and finite";
    if (!NonNegative(def.wheelDampingRate))
        return "damping rate must be non-negative and finite";
    if (!CurveOk(def.forwardFriction) || !CurveOk(def.sidewaysFriction))
        return "friction curve values must be non-negative and finite";
    // Motor torque and steer angle carry a sign, so they need only be finite; brake torque is a
    // magnitude and may not be negative.
    if (!Mathf::IsFinite(def.motorTorque) || !NonNegative(def.brakeTorque) ||
        !Mathf::IsFinite(def.steerAngle))
        return "torques and steer angle must be finite (brake torque non-negative)";
    if (!LayerOk(def.layer))
        return "layer must be 0..31";
    if (!NonNegative(def.substepSpeedThreshold) || def.substepsBelow < 1 || def.substepsAbove < 1)
        return "sub-step counts must be at least 1";
    return {};
}

std::string ValidateJointDef(const JointDef& def)
{
    // A range test on the enum: a joint type added after Spherical is refused until this upper
    // bound moves with it.
    if (def.type < JointType::Fixed || def.type > JointType::Spherical)
        return "unknown joint type";
    if (!IsFinite(def.anchor) || !IsFinite(def.connectedAnchor) || !IsFinite(def.axis))
        return "anchors and axis must be finite";
    // The bound is on the squared length, so a hinge axis shorter than 1e-5 counts as zero. The
    // axis need not be a unit vector, and other joint types may leave it zero.
    if (def.type == JointType::Hinge && def.axis.SqrMagnitude() < 1e-10f)
        return "hinge axis must not be zero";
    if (!Mathf::IsFinite(def.limits.min) || !Mathf::IsFinite(def.limits.max) ||
        !Mathf::IsFinite(def.limits.bounciness))
        return "limits must be finite";
    // The order matters only while limits are in use; equal limits pass.
    if (def.useLimits && def.limits.min > def.limits.max)
        return "lower limit above upper limit";
    if (!NonNegative(def.spring.spring) || !NonNegative(def.spring.damper) ||
        !Mathf::IsFinite(def.spring.targetPosition))
        return "spring must be non-negative and finite";
    if (!Limit(def.breakForce) || !Limit(def.breakTorque))
        return "break force and torque must be non-negative";
    return {};
}

} // namespace host::physics_detail
