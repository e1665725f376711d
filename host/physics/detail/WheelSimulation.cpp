// Wheel colliders, each fixed step: ground cast, suspension force, wheel spin and tire forces.
//
// Suspension: see the law in WheelColliderDef.h.
// Spin: the wheel is a disc of inertia I = 0.5 * mass * radius^2 driven by the motor torque, slowed by
// wheelDampingRate * omega and by the brake torque (which can hold it still but never turns it
// backwards), and turned by the ground through the forward tire force. Integrated in sub-steps; a
// sub-step in which the tire force would carry the wheel past rolling speed stops exactly at rolling
// speed instead, which keeps stiff tires stable at a 0.02 s step.
// Tire forces: forward F = -sign(s) * forwardFriction(s) * load with the forward slip
// s = (v_forward - omega * r) / max(|v_forward|, 1 m/s); sideways F = -sign(v_side) * sidewaysFriction(q)
// * load with q = v_side / max(|v_forward|, 1 m/s), where load is the suspension force and the
// velocities are those of the contact point relative to the ground. So that one step can never
// reverse the motion it resists, each force is capped at share * m_eff * |v| / dt, where m_eff is the
// mass the body opposes to a push along that direction at the contact point (rotation included) and
// share = sprungMass / mass splits it between the wheels; the forward cap also lets the motor's own
// |motorTorque| / r through. Both forces act at the contact point, with their reactions on the ground
// body if it is dynamic.

#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/WorldImpl.h"

namespace host::physics_detail
{

namespace
{
constexpr float kSlipReferenceSpeed = 1.0f; // (m/s) below this, slips are taken relative to 1 m/s

struct WheelFrame
{
    Vector3 top;         // centre point at full compression (world)
    Vector3 up;          // suspension axis (world)
    Quaternion rotation; // wheel frame before steering (world)
    Quaternion steered;  // with the steer angle
};

WheelFrame FrameOf(const BodySlot& body, const WheelSlot& wheel)
{
    const Pose& origin = body.origin;
    WheelFrame f;
    f.rotation = origin.rotation * wheel.def.rotation;
    f.top = origin.position + origin.rotation * wheel.def.position;
    f.up = f.rotation * Vector3::Up();
    f.steered = origin.rotation * wheel.steeredFrame;
    return f;
}

// Mass the body opposes to a push along direction at arm from its centre of mass (kg).
float EffectiveMass(const btRigidBody& rb, const btVector3& arm, const btVector3& direction)
{
    const btVector3 lever = arm.cross(direction);
    const float inverse = rb.getInvMass() + lever.dot(rb.getInvInertiaTensorWorld() * lever);
    return inverse > 0.0f ? 1.0f / inverse : 0.0f;
}

float SignOrZero(float v)
{
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// One spin sub-step of length h; forwardForce receives the tire force on the body along the ground
// forward direction (N).
float SpinSubstep(float omega, float h, float inertia, const WheelColliderDef& d, bool grounded,
                  float vForward, float load, float& forwardForce)
{
    omega += h * d.motorTorque / inertia;
    omega /= 1.0f + h * d.wheelDampingRate / inertia;
    const float brake = h * d.brakeTorque / inertia;
    omega = Mathf::Abs(omega) <= brake ? 0.0f : omega - Mathf::Sign(omega) * brake;
    forwardForce = 0.0f;
    if (!grounded || load <= 0.0f)
        return omega;

    const float rolling = vForward / d.radius;
    const float slip = (vForward - omega * d.radius) / Mathf::Max(Mathf::Abs(vForward), kSlipReferenceSpeed);
    float force = -SignOrZero(slip) * d.forwardFriction.Evaluate(slip) * load;
    float after = omega - h * force * d.radius / inertia;
    if ((omega - rolling) * (after - rolling) < 0.0f)
    {
        // The ground would spin the wheel past rolling speed within this sub-step: stop there.
        force = (omega - rolling) * inertia / (h * d.radius);
        after = rolling;
    }
    forwardForce = force;
    return after;
}
} // namespace

void WorldImpl::StepWheels(float dt)
{
    for (std::uint32_t i = 1; i < wheels.End(); ++i)
    {
        WheelSlot* wheel = wheels.At(i);
        if (wheel == nullptr)
            continue;
        if (BodySlot* body = bodies.At(wheel->body))
            UpdateWheel(*wheel, *body, dt);
    }
}

void WorldImpl::UpdateWheel(WheelSlot& wheel, BodySlot& body, float dt)
{
    const WheelColliderDef& d = wheel.def;
    WheelState& s = wheel.state;
    s.motorTorque = d.motorTorque;
    s.brakeTorque = d.brakeTorque;
    s.sprungMass = wheel.sprungMass;
    btRigidBody& rb = *body.body;
    if (!d.enabled)
    {
        s.grounded = false;
        s.hit = {};
        s.compression = 0.0f;
        s.compressionSpeed = 0.0f;
        wheel.wasGrounded = false;
        return;
    }
    if (!rb.isActive())
    {
        // A resting car stays asleep unless a wheel is driven (the player car keeps a tiny motor
        // torque on its wheels exactly to stay awake).
        if (d.motorTorque == 0.0f)
            return;
        rb.activate(true);
    }

    const WheelFrame f = FrameOf(body, wheel);
    const float travel = d.suspensionDistance;
    const float radius = d.radius;
    QueryFilter filter;
    filter.layerMask = layers.CollisionMaskOf(d.layer);
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.ignoreBody = BodyIdOf(body.self);
    QueryHit hit;
    const bool grounded = CastRay(f.top, -f.up, travel + radius, filter, hit, &wheel.ground);

    const float inertia = 0.5f * d.mass * radius * radius;
    float omega = s.angularVelocity;
    float compression = 0.0f;
    float compressionSpeed = 0.0f;
    if (grounded)
    {
        compression = Mathf::Clamp(travel + radius - hit.distance, 0.0f, travel);
        // A wheel that just touched down has no compression of its own to measure a speed from:
        // taking full extension as the last one would read x / dt and kick the body upwards.
        compressionSpeed = wheel.wasGrounded ? (compression - s.compression) / dt : 0.0f;
        const SuspensionSpring& spring = d.suspensionSpring;
        const float load =
            Mathf::Max(0.0f, wheel.sprungMass * settings.gravity.Magnitude() +
                                 spring.spring * (compression - spring.targetPosition * travel) +
                                 spring.damper * compressionSpeed);

        const Vector3 n = hit.normal;
        const Vector3 heading = f.steered * Vector3::Forward();
        Vector3 forward = (heading - n * Vector3::Dot(heading, n)).Normalized();
        if (forward.SqrMagnitude() == 0.0f)
            forward = Vector3::Cross(f.steered * Vector3::Right(), n).Normalized();
        const Vector3 sideways = Vector3::Cross(n, forward);

        const btVector3 point = ToBullet(hit.point);
        Vector3 velocity = FromBullet(rb.getVelocityInLocalPoint(point - rb.getCenterOfMassPosition()));
        BodySlot* ground = bodies.Get(hit.body);
        if (ground != nullptr)
            velocity -= FromBullet(
                ground->body->getVelocityInLocalPoint(point - ground->body->getCenterOfMassPosition()));
        const float vForward = Vector3::Dot(velocity, forward);
        const float vSide = Vector3::Dot(velocity, sideways);
        const float reference = Mathf::Max(Mathf::Abs(vForward), kSlipReferenceSpeed);

        const int substeps =
            Mathf::Abs(vForward) < d.substepSpeedThreshold ? d.substepsBelow : d.substepsAbove;
        const float h = dt / static_cast<float>(substeps);
        float forwardForce = 0.0f;
        for (int i = 0; i < substeps; ++i)
        {
            float force = 0.0f;
            omega = SpinSubstep(omega, h, inertia, d, true, vForward, load, force);
            forwardForce += force;
        }
        forwardForce /= static_cast<float>(substeps);
        const btVector3 arm = point - rb.getCenterOfMassPosition();
        const float share = body.def.mass > 0.0f ? wheel.sprungMass / body.def.mass : 0.0f;
        const float forwardCap =
            share * EffectiveMass(rb, arm, ToBullet(forward)) * Mathf::Abs(vForward) / dt +
            Mathf::Abs(d.motorTorque) / radius;
        forwardForce = Mathf::Clamp(forwardForce, -forwardCap, forwardCap);

        const float sideSlip = vSide / reference;
        float sideForce = -SignOrZero(vSide) * d.sidewaysFriction.Evaluate(sideSlip) * load;
        const float sideCap = share * EffectiveMass(rb, arm, ToBullet(sideways)) * Mathf::Abs(vSide) / dt;
        sideForce = Mathf::Clamp(sideForce, -sideCap, sideCap);

        const Vector3 total = f.up * load + forward * forwardForce + sideways * sideForce;
        if (!body.def.isKinematic)
            rb.applyForce(ToBullet(total), arm);
        if (ground != nullptr && !ground->def.isKinematic)
        {
            ground->body->applyForce(ToBullet(-total), point - ground->body->getCenterOfMassPosition());
            ground->body->activate(true);
        }

        s.hit.point = hit.point;
        s.hit.normal = n;
        s.hit.forwardDir = forward;
        s.hit.sidewaysDir = sideways;
        s.hit.force = load;
        s.hit.forwardSlip = (vForward - omega * radius) / reference;
        s.hit.sidewaysSlip = sideSlip;
        s.hit.collider = hit.collider;
        s.hit.colliderUserData = hit.colliderUserData;
    }
    else
    {
        const int substeps = d.substepsBelow;
        const float h = dt / static_cast<float>(substeps);
        for (int i = 0; i < substeps; ++i)
        {
            float unused = 0.0f;
            omega = SpinSubstep(omega, h, inertia, d, false, 0.0f, 0.0f, unused);
        }
        s.hit = {};
    }

    s.grounded = grounded;
    s.compression = compression;
    s.compressionSpeed = compressionSpeed;
    s.angularVelocity = omega;
    s.rotationAngle = Mathf::Repeat(s.rotationAngle + omega * dt * Mathf::Rad2Deg, 360.0f);
    wheel.wasGrounded = grounded;
    // The probe follows after the engine step, with the body (UpdateAttachedObjects).
}

void WorldImpl::UpdateSteeredFrame(WheelSlot& wheel)
{
    wheel.steeredFrame = wheel.def.rotation * Quaternion::AngleAxis(wheel.def.steerAngle, Vector3::Up());
}

void WorldImpl::UpdateProbe(const WheelSlot& wheel)
{
    if (triggersInWorld == 0)
        return; // nothing for the probe to meet (see triggersInWorld)
    const ColliderSlot* probe = colliders.At(wheel.probe);
    const BodySlot* body = bodies.At(wheel.body);
    if (probe == nullptr || body == nullptr || !probe->inWorld)
        return;
    const WheelFrame f = FrameOf(*body, wheel);
    const Vector3 centre = f.top - f.up * (wheel.def.suspensionDistance - wheel.state.compression);
    probe->object->setWorldTransform(ToBullet(centre, f.rotation));
    world->updateSingleAabb(probe->object.get());
}

} // namespace host::physics_detail

namespace host
{

Pose PhysicsWorld::WheelWorldPose(WheelId id) const
{
    const physics_detail::WheelSlot* wheel = m_impl->wheels.Get(id);
    if (wheel == nullptr)
        return {};
    const physics_detail::BodySlot* body = m_impl->bodies.At(wheel->body);
    if (body == nullptr)
        return {};
    const physics_detail::WheelFrame f = physics_detail::FrameOf(*body, *wheel);
    const Vector3 centre = f.top - f.up * (wheel->def.suspensionDistance - wheel->state.compression);
    return {centre, f.steered * Quaternion::AngleAxis(wheel->state.rotationAngle, Vector3::Right())};
}

} // namespace host
