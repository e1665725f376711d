// Mass, centre of mass and inertia of a body from its colliders; sprung masses of its wheels.

#include "host/core/math/Mathf.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/SprungMass.h"
#include "host/physics/detail/WorldImpl.h"

#include <array>

namespace host::physics_detail
{

namespace
{
// Wheels per body the sprung-mass pass handles without allocating.
constexpr std::size_t kMaxWheelsPerBody = 32;

// Row i, column j holds a[i] * b[j].
btMatrix3x3 Outer(const btVector3& a, const btVector3& b)
{
    return btMatrix3x3(a.x() * b.x(), a.x() * b.y(), a.x() * b.z(), a.y() * b.x(), a.y() * b.y(),
                       a.y() * b.z(), a.z() * b.x(), a.z() * b.y(), a.z() * b.z());
}

btMatrix3x3 Scaled(const btMatrix3x3& m, btScalar s)
{
    return btMatrix3x3(m[0] * s, m[1] * s, m[2] * s);
}

btMatrix3x3 Add(const btMatrix3x3& a, const btMatrix3x3& b)
{
    return btMatrix3x3(a[0] + b[0], a[1] + b[1], a[2] + b[2]);
}
} // namespace

// Works from the colliders to centre, inertia and principal axes, then re-places the body around
// its unchanged origin. The order matters: inertia needs the final centre, and the child shapes,
// world pose and sprung masses need the new frame or centre.
void WorldImpl::RebuildMass(BodySlot& b)
{
    btRigidBody& rb = *b.body;
    const Pose origin = b.origin;
    // Pose and velocities are read before anything is changed, as the velocity correction near the
    // end needs the old centre.
    const btVector3 oldCenter = rb.getCenterOfMassPosition();
    const btVector3 velocity = rb.getLinearVelocity();
    const btVector3 spin = rb.getAngularVelocity();
    const btTransform oldFrame = b.frame;

    // Mass is shared among the solid colliders in proportion to their volume (uniform density).
    float totalVolume = 0.0f;
    for (std::uint32_t index : b.colliders)
        if (const ColliderSlot* c = colliders.At(index); c != nullptr && c->inCompound)
            totalVolume += c->MassVolume();
    const float mass = b.def.mass;

    btVector3 center(0, 0, 0);
    if (totalVolume > 0.0f)
    {
        for (std::uint32_t index : b.colliders)
        {
            const ColliderSlot* c = colliders.At(index);
            if (c == nullptr || !c->inCompound || c->MassVolume() <= 0.0f)
                continue;
            // With mass 8 and volumes 1 and 3 the shares are 2 and 6; at x = 0 and x = 4 the
            // centre is 24 / 8 = 3.
            const float share = mass * c->MassVolume() / totalVolume;
            center += ToBullet(c->position + c->rotation * c->shapeOffset) * share;
        }
        center /= mass;
    }
    // A pinned centre overrides the computed one; otherwise the result is stored for later readers
    // such as UpdateSprungMasses. Without solid volume an unpinned centre is the origin.
    if (b.centerOfMassPinned)
        center = ToBullet(b.centerOfMass);
    else
        b.centerOfMass = FromBullet(center);

    // Inertia about the centre of mass in the origin's axes: each shape's own inertia turned into
    // those axes, plus the parallel-axis term of its offset.
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (totalVolume > 0.0f)
    {
        for (std::uint32_t index : b.colliders)
        {
            const ColliderSlot* c = colliders.At(index);
            if (c == nullptr || !c->inCompound || c->MassVolume() <= 0.0f)
                continue;
            const float share = mass * c->MassVolume() / totalVolume;
            btVector3 local;
            c->shape->calculateLocalInertia(share, local);
            const btMatrix3x3 r(ToBullet(c->rotation));
            // The shape's moments lie along its own axes; R * diagonal * R transposed expresses
            // them in the body's.
            const btMatrix3x3 own = r.scaled(local) * r.transpose();
            const btVector3 d = ToBullet(c->position + c->rotation * c->shapeOffset) - center;
            // This is |d|² times identity minus d dᵀ. For d = (2, 0, 0) it gives 0, 4, 4 on the
            // diagonal: an offset along x adds nothing to turning about x.
            const btMatrix3x3 parallel =
                Add(Scaled(btMatrix3x3::getIdentity(), d.length2()), Scaled(Outer(d, d), -1.0f));
            inertia = Add(inertia, Add(own, Scaled(parallel, share)));
        }
    }
    else
    {
        inertia = btMatrix3x3::getIdentity(); // a body without solid colliders
    }

    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    btMatrix3x3 diagonal = inertia;
    diagonal.diagonalize(axes, 1e-9f, 32);
    // A mirrored set of axes cannot become a quaternion. Negating all three rows makes it a
    // rotation and leaves the same principal axes.
    if (axes.determinant() < 0.0f)
        axes[0] = -axes[0], axes[1] = -axes[1], axes[2] = -axes[2];
    // The engine treats a zero moment as no rotation about that axis, so each is kept at a
    // millionth of the mass or more: 0.001 for mass 1000.
    const float floorMoment = 1e-6f * mass;
    b.inertia = {Mathf::Max(diagonal[0][0], floorMoment), Mathf::Max(diagonal[1][1], floorMoment),
                 Mathf::Max(diagonal[2][2], floorMoment)};
    btQuaternion axesRotation;
    axes.getRotation(axesRotation);
    b.inertiaRotation = FromBullet(axesRotation).Normalized();
    b.frame = btTransform(ToBullet(b.inertiaRotation), center);

    // Child transforms are relative to the frame, so they must follow it. Passing false puts off
    // the compound's bounds, which are then recomputed once for all children.
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
        if (const auto* c = static_cast<const ColliderSlot*>(b.compound->getChildShape(i)->getUserPointer()))
            b.compound->updateChildTransform(i, ChildTransform(b, *c), false);
    b.compound->recalculateLocalAabb();

    if (b.def.isKinematic)
    {
        // Zero mass makes the engine mark the body static, so the flags are corrected after this
        // call, not before.
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    else
    {
        rb.setMassProps(mass, ToBullet(b.inertia));
    }
    rb.updateInertiaTensor();

    // Same origin pose as before; the centre of mass keeps the velocity its new point had.
    const btTransform placed = ToBullet(origin) * b.frame;
    rb.setWorldTransform(placed);
    rb.setInterpolationWorldTransform(placed);
    // Spin (0, 2, 0) with the centre moved by (1, 0, 0) adds (0, 0, -2), so the body's motion as a
    // whole is unchanged.
    if (!b.def.isKinematic)
        rb.setLinearVelocity(velocity + spin.cross(placed.getOrigin() - oldCenter));
    // A body without a broadphase handle is not in the world yet and has no box there to refresh.
    if (rb.getBroadphaseHandle() != nullptr)
        world->updateSingleAabb(&rb);

    UpdateSprungMasses(b);
    if (!(oldFrame == b.frame))
        RebuildJointsOf(b);
}

void WorldImpl::UpdateSprungMasses(BodySlot& b)
{
    std::array<float, kMaxWheelsPerBody> x{};
    std::array<float, kMaxWheelsPerBody> z{};
    std::array<float, kMaxWheelsPerBody> shares{};
    std::array<WheelSlot*, kMaxWheelsPerBody> slots{};
    std::size_t count = 0;
    for (std::uint32_t index : b.wheels)
    {
        WheelSlot* wheel = wheels.At(index);
        if (wheel == nullptr)
            continue;
        // Cleared first, so a disabled wheel, or one beyond the 32 handled, ends with zero and not
        // an old share.
        wheel->sprungMass = 0.0f;
        wheel->state.sprungMass = 0.0f;
        if (!wheel->def.enabled || count == kMaxWheelsPerBody)
            continue;
        // Only the horizontal offsets from the centre of mass are used, so b.centerOfMass must be
        // up to date before this runs.
        const Vector3 offset = wheel->def.position - b.centerOfMass;
        x[count] = offset.x;
        z[count] = offset.z;
        slots[count] = wheel;
        ++count;
    }
    ComputeSprungMasses(x.data(), z.data(), count, b.def.mass, shares.data());
    for (std::size_t i = 0; i < count; ++i)
    {
        slots[i]->sprungMass = shares[i];
        slots[i]->state.sprungMass = shares[i];
    }
}

} // namespace host::physics_detail
