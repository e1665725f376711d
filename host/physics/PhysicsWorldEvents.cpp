// PhysicsWorld: turning the engine's contact manifolds into collision and trigger events.
//
// After each step every manifold point that touches (separation <= kTouchDistance) is tagged with its
// two colliders (OnContactAdded stored them in the point), grouped by collider pair and compared with
// the pairs of the previous step: new pairs begin (or enter), old ones stay, missing ones end (or
// exit). Everything is sorted in place in buffers reserved when the world was made. The same pass
// switches each contact between static and dynamic friction for the next step.

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/WorldImpl.h"

#include <algorithm>

namespace host
{

namespace physics_detail
{

namespace
{
// Points this close count as touching (m); the engine keeps points a little apart as well.
constexpr float kTouchDistance = 0.005f;

// Wheel probes count as sensors along with triggers, so their points skip the friction update and
// lead to trigger events, not contact events.
bool IsSensor(const ColliderSlot& c)
{
    return c.isTrigger || c.wheel != 0;
}

// Gives zero when the index has no body slot, as for a static collider. For a dynamic body preStep
// picks the velocity saved before the solver changed it; a kinematic body reports its current
// velocity in both cases.
Vector3 VelocityOf(const WorldImpl& w, std::uint32_t bodyIndex, bool preStep)
{
    const BodySlot* body = w.bodies.At(bodyIndex);
    if (body == nullptr)
        return {};
    return preStep && !body->def.isKinematic ? body->preStepVelocity
                                             : FromBullet(body->body->getLinearVelocity());
}

// Picks the friction from the sliding speed at the point, meaning the relative velocity without
// its part along the normal. With a relative velocity of (3, -4, 0) and normal (0, 1, 0), the
// slide is (3, 0, 0), and its square 9 is compared with the squared threshold. The result is
// written into the engine's own manifold point, which is how it reaches the solver.
void RefreshFriction(const WorldImpl& w, btManifoldPoint& point, const btPersistentManifold& manifold,
                     const ColliderSlot& a, const ColliderSlot& b)
{
    auto velocityAt = [](const btCollisionObject* object, const btVector3& p)
    {
        const btRigidBody* body = btRigidBody::upcast(object);
        return body != nullptr ? body->getVelocityInLocalPoint(p - body->getCenterOfMassPosition())
                               : btVector3(0, 0, 0);
    };
    const btVector3 relative = velocityAt(manifold.getBody0(), point.getPositionWorldOnA()) -
                               velocityAt(manifold.getBody1(), point.getPositionWorldOnB());
    const btVector3& n = point.m_normalWorldOnB;
    const btVector3 sliding = relative - n * relative.dot(n);
    const PhysicsMaterial& ma = a.material ? *a.material : PhysicsMaterial::DefaultMaterial();
    const PhysicsMaterial& mb = b.material ? *b.material : PhysicsMaterial::DefaultMaterial();
    const float speed = w.settings.staticFrictionSpeed;
    point.m_combinedFriction = sliding.length2() < speed * speed
                                   ? PhysicsMaterial::Combine(ma.staticFriction, ma.frictionCombine,
                                                              mb.staticFriction, mb.frictionCombine)
                                   : PhysicsMaterial::Combine(ma.dynamicFriction, ma.frictionCombine,
                                                              mb.dynamicFriction, mb.frictionCombine);
}

// Splits a key half into slot index (high 32 bits) and generation (low 32 bits):
// 0x0000000500000002 is slot 5, generation 2.
ColliderId IdOfHalf(std::uint64_t half)
{
    return ColliderId{static_cast<std::uint32_t>(half >> 32), static_cast<std::uint32_t>(half)};
}
} // namespace

// Works in three passes: gather the touching points, sort them by pair key, then walk them side by
// side with the sorted pairs of the previous call. It has to run once after each step, since a
// second call would compare the step with itself and turn every Begin into a Stay.
void WorldImpl::CollectEvents()
{
    rawPoints.clear();
    pairs.clear();
    contactEvents.clear();
    contactPoints.clear();
    triggerEvents.clear();
    droppedEvents = 0;

    const int manifoldCount = dispatcher->getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m)
    {
        btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p)
        {
            btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > kTouchDistance)
                continue;
            // The part ids carry the slot indices and m_index0 and m_index1 the generations. A
            // slot that was freed and used again has another generation, so an old point can't be
            // credited to the new collider.
            ColliderSlot* a = colliders.At(static_cast<std::uint32_t>(point.m_partId0));
            ColliderSlot* b = colliders.At(static_cast<std::uint32_t>(point.m_partId1));
            if (a == nullptr || b == nullptr || a->generation != static_cast<std::uint32_t>(point.m_index0) ||
                b->generation != static_cast<std::uint32_t>(point.m_index1) || a == b)
                continue; // a point left over from a collider that is gone
            if (!LayersCollide(*a, *b))
                continue; // the pair was filtered out since the point was made
            const bool sensor = IsSensor(*a) || IsSensor(*b);
            if (!sensor)
                RefreshFriction(*this, point, manifold, *a, *b);

            RawPoint raw;
            raw.trigger = sensor;
            raw.data.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            raw.data.normal = FromBullet(point.m_normalWorldOnB); // from b towards a
            raw.data.separation = point.getDistance();
            raw.data.impulse = point.getAppliedImpulse();
            // The engine may report a pair in either order. Putting the lower slot first gives one
            // key per pair: slots 7 and 3 become (3, 7), and the normal is flipped with them so
            // that it still points towards the first collider of the key.
            if (a->self < b->self)
            {
                raw.key = {KeyHalf(*a), KeyHalf(*b)};
            }
            else
            {
                raw.key = {KeyHalf(*b), KeyHalf(*a)};
                raw.data.normal = -raw.data.normal;
            }
            // The buffer must not grow past its reserved size, so a point that doesn't fit is
            // counted and left out.
            if (rawPoints.size() == rawPoints.capacity())
            {
                ++droppedEvents;
                continue;
            }
            rawPoints.push_back(raw);
        }
    }
    // Sorting brings the points of a pair together and puts the pairs in the same order as
    // previousPairs, which the merge below depends on. The order of points within one pair is not
    // fixed.
    std::sort(rawPoints.begin(), rawPoints.end(),
              [](const RawPoint& x, const RawPoint& y) { return x.key < y.key; });

    // Works from the stored record alone, because the colliders or bodies of an ended pair may
    // already be gone. An End event gets no points, impulse or velocity.
    auto emitEnd = [this](const PairRecord& old)
    {
        if (old.trigger)
        {
            if (triggerEvents.size() < triggerEvents.capacity())
                triggerEvents.push_back({TriggerEventType::Exit,
                                         IdOfHalf(old.triggerIsB ? old.key.b : old.key.a),
                                         IdOfHalf(old.triggerIsB ? old.key.a : old.key.b)});
            else
                ++droppedEvents;
            return;
        }
        if (contactEvents.size() == contactEvents.capacity())
        {
            ++droppedEvents;
            return;
        }
        ContactEvent event;
        event.type = ContactEventType::End;
        event.colliderA = IdOfHalf(old.key.a);
        event.colliderB = IdOfHalf(old.key.b);
        event.bodyA = old.bodyA;
        event.bodyB = old.bodyB;
        event.firstPoint = static_cast<std::uint32_t>(contactPoints.size());
        contactEvents.push_back(event);
    };

    // Merge of two sorted lists. If the previous pairs are 1-2 and 3-4 and the current ones 1-2
    // and 5-6, then 1-2 stays, 3-4 ends as soon as 5-6 is reached, and 5-6 begins.
    std::size_t previous = 0;
    for (std::size_t i = 0; i < rawPoints.size();)
    {
        const PairKey key = rawPoints[i].key;
        std::size_t end = i;
        while (end < rawPoints.size() && rawPoints[end].key == key)
            ++end;
        while (previous < previousPairs.size() && previousPairs[previous].key < key)
            emitEnd(previousPairs[previous++]);
        const bool existed = previous < previousPairs.size() && previousPairs[previous].key == key;
        // Step past the match even if its event is dropped further down, otherwise the pair would
        // also be reported as ended.
        if (existed)
            ++previous;

        // Both halves were built from live slots in the loop above and nothing has released a slot
        // since, so the lookups can be dereferenced.
        const ColliderSlot& a = *SlotOfKeyHalf(key.a);
        const ColliderSlot& b = *SlotOfKeyHalf(key.b);
        PairRecord record;
        record.key = key;
        // All points of a group share the same two colliders, so the first one speaks for the
        // group.
        record.trigger = rawPoints[i].trigger;
        record.bodyA = BodyIdOf(a.body);
        record.bodyB = BodyIdOf(b.body);
        // True only when b alone is a trigger. With two triggers the one with the lower slot index
        // is listed first, and Exit uses the stored flag to give the same order as Enter.
        record.triggerIsB = !a.isTrigger && b.isTrigger;
        if (pairs.size() == pairs.capacity())
        {
            ++droppedEvents;
            i = end;
            continue;
        }
        pairs.push_back(record);

        if (record.trigger)
        {
            // Triggers have no stay event: a pair that goes on touching is recorded for the next
            // step and nothing is sent.
            if (!existed)
            {
                // The trigger first; a wheel probe or solid collider is the one that entered.
                TriggerEvent event{TriggerEventType::Enter, IdOfHalf(record.triggerIsB ? key.b : key.a),
                                   IdOfHalf(record.triggerIsB ? key.a : key.b)};
                if (triggerEvents.size() < triggerEvents.capacity())
                    triggerEvents.push_back(event);
                else
                    ++droppedEvents;
            }
            i = end;
            continue;
        }

        if (contactEvents.size() == contactEvents.capacity())
        {
            ++droppedEvents;
            i = end;
            continue;
        }
        ContactEvent event;
        event.type = existed ? ContactEventType::Stay : ContactEventType::Begin;
        event.colliderA = IdOfHalf(key.a);
        event.colliderB = IdOfHalf(key.b);
        event.bodyA = record.bodyA;
        event.bodyB = record.bodyB;
        // The solver has already taken away the approach speed by now, so the velocities from
        // before the step are used. A body B falling at 5 m/s onto a static A gives (0, -5, 0).
        event.relativeVelocity = VelocityOf(*this, b.body, true) - VelocityOf(*this, a.body, true);
        event.firstPoint = static_cast<std::uint32_t>(contactPoints.size());
        for (std::size_t k = i; k < end; ++k)
        {
            // When the point buffer fills up, the event is still sent with the points that fitted,
            // and its impulse covers just those.
            if (contactPoints.size() == contactPoints.capacity())
            {
                ++droppedEvents;
                break;
            }
            contactPoints.push_back(rawPoints[k].data);
            // Sums the normal impulses as vectors pointing towards colliderA: four points of 2
            // each with an upward normal add up to 8 upwards. Friction impulses are not included.
            event.impulse += rawPoints[k].data.normal * rawPoints[k].data.impulse;
        }
        event.pointCount = static_cast<std::uint32_t>(contactPoints.size()) - event.firstPoint;
        contactEvents.push_back(event);
        i = end;
    }
    // Whatever is left sorts after the last current pair, so none of it touches any more.
    while (previous < previousPairs.size())
        emitEnd(previousPairs[previous++]);

    // Swapping keeps the reserved memory of both buffers. The old list now in pairs is cleared at
    // the start of the next call.
    std::swap(pairs, previousPairs);

    // The flag limits the warning to one, while droppedEvents is counted afresh on each call.
    if (droppedEvents > 0 && !warnedDropped)
    {
        warnedDropped = true;
        LogWarning("PhysicsWorld: contact capacity full; some contacts were left out of the events");
    }
}

} // namespace physics_detail

} // namespace host
