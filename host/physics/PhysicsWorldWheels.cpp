// PhysicsWorld: wheel colliders (creation and settings). The per-step work is in WheelSimulation.cpp.

#include "host/core/Log.h"
#include "host/core/LogLimiter.h"
#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/Validation.h"
#include "host/physics/detail/WorldImpl.h"

#include <algorithm>
#include <string>

namespace host
{

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::WheelSlot;
using physics_detail::WorldImpl;

namespace
{
// Get takes the whole id, index and generation, where At takes a bare index. The result can be
// null, and each method here that takes an id tests for that before touching the slot.
WheelSlot* Wheel(WorldImpl& w, WheelId id)
{
    return w.wheels.Get(id);
}

// Used both at creation and on a radius change, so the probe is built the same way in both. Fields
// not set here keep the defaults of ColliderShapeDesc.
ColliderShapeDesc ProbeShape(float radius)
{
    ColliderShapeDesc shape;
    shape.type = ColliderShape::Sphere;
    shape.radius = radius;
    return shape;
}
} // namespace

// A wheel takes two slots, its own and one for a sphere collider, the probe; wheel.probe and
// probe.wheel tie them together by index. Each refusal comes before either slot is filled in, and
// returns a default id.
WheelId PhysicsWorld::CreateWheel(const WheelColliderDef& def)
{
    WorldImpl& w = *m_impl;
    if (const std::string error = physics_detail::ValidateWheelDef(def); !error.empty())
    {
        LogError("PhysicsWorld: wheel collider refused: " + error);
        return {};
    }
    BodySlot* body = w.bodies.Get(def.body);
    if (body == nullptr)
    {
        LogError("PhysicsWorld: wheel collider refused: it needs an existing body");
        return {};
    }
    // Index 0 means that no slot was left. The probe is only asked for once the wheel has its
    // slot, so a full wheel table costs no collider slot.
    const std::uint32_t index = w.wheels.Allocate();
    const std::uint32_t probeIndex = index != 0 ? w.colliders.Allocate() : 0;
    if (index == 0 || probeIndex == 0)
    {
        // Only the probe failed: without this release the wheel slot would stay taken though no id
        // for it was ever handed out.
        if (index != 0)
            w.wheels.Release(index);
        LogError(index == 0 ? "PhysicsWorld: wheel collider refused: the world already holds its limit of " +
                                  std::to_string(w.wheels.Limit()) +
                                  " wheel colliders (capacity set by PhysicsWorldSettings::maxWheels)"
                            : "PhysicsWorld: wheel collider refused: no collider slot is left for its probe "
                              "(capacity set by PhysicsWorldSettings::maxColliders + maxWheels)");
        return {};
    }
    WheelSlot& wheel = *w.wheels.At(index);
    wheel.def = def;
    // The normalized rotation is what WheelSettings later returns, so it can differ from the one
    // passed in.
    wheel.def.rotation = def.rotation.Normalized();
    w.UpdateSteeredFrame(wheel);
    wheel.body = body->self;
    wheel.probe = probeIndex;

    ColliderSlot& probe = *w.colliders.At(probeIndex);
    probe.world = &w;
    probe.body = body->self;
    probe.wheel = index;
    probe.enabled = def.enabled;
    probe.layer = def.layer;
    probe.userData = def.userData;
    std::string error;
    (void)w.BuildShape(probe, ProbeShape(def.radius), error);
    // Body, layer, enabled flag and shape are set by now, as the slot is all that the engine
    // insertion is given.
    w.InsertIntoEngine(probe);

    // The list must hold the new wheel before the sprung masses are worked out, because that call
    // receives only the body.
    body->wheels.push_back(index);
    w.UpdateSprungMasses(*body);
    w.UpdateProbe(wheel);
    return WheelId{index, wheel.generation};
}

// An unknown id is ignored. The probe goes first, while the wheel slot that holds its index is
// still taken.
void PhysicsWorld::DestroyWheel(WheelId id)
{
    WorldImpl& w = *m_impl;
    WheelSlot* wheel = Wheel(w, id);
    if (wheel == nullptr)
        return;
    if (ColliderSlot* probe = w.colliders.At(wheel->probe))
    {
        w.RemoveFromEngine(*probe);
        w.colliders.Release(probe->self);
    }
    if (BodySlot* body = w.bodies.At(wheel->body))
    {
        auto& list = body->wheels;
        // Removes this wheel's index and keeps the order of the rest: {3, 5, 8} without 5 becomes
        // {3, 8}. The sprung masses are then worked out again for the wheels that remain.
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
        w.wheels.Release(id.index);
        w.UpdateSprungMasses(*body);
        return;
    }
    w.wheels.Release(id.index);
}

bool PhysicsWorld::IsValid(WheelId id) const
{
    return Wheel(*m_impl, id) != nullptr;
}

// The reference points into the wheel's slot, so later setter calls show through it; copy it to
// keep old values. An unknown id gives a shared default, which only IsValid tells apart from real
// settings.
const WheelColliderDef& PhysicsWorld::WheelSettings(WheelId id) const
{
    static const WheelColliderDef none;
    const WheelSlot* wheel = Wheel(*m_impl, id);
    return wheel != nullptr ? wheel->def : none;
}

// Replaces the whole definition, then redoes only the costly parts whose inputs changed. When it
// returns false the wheel is as it was.
bool PhysicsWorld::SetWheelSettings(WheelId id, const WheelColliderDef& def)
{
    WorldImpl& w = *m_impl;
    WheelSlot* wheel = Wheel(w, id);
    if (wheel == nullptr)
        return false;
    if (const std::string error = physics_detail::ValidateWheelDef(def); !error.empty())
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError("PhysicsWorld: wheel settings refused: " + error + limiter.Note());
        return false;
    }
    if (!(def.body == w.BodyIdOf(wheel->body)))
    {
        LogError("PhysicsWorld: wheel settings refused: a wheel cannot change its body");
        return false;
    }
    // A copy, since the next line overwrites the definition and the comparisons below need the
    // previous values.
    const WheelColliderDef old = wheel->def;
    wheel->def = def;
    wheel->def.rotation = def.rotation.Normalized();
    w.UpdateSteeredFrame(*wheel);

    ColliderSlot& probe = *w.colliders.At(wheel->probe);
    probe.layer = def.layer;
    probe.userData = def.userData;
    // The probe leaves the engine while it changes and goes back in afterwards. If only the
    // enabled flag differs, the shape is kept and not rebuilt.
    if (old.radius != def.radius || old.enabled != def.enabled)
    {
        w.RemoveFromEngine(probe);
        probe.enabled = def.enabled;
        if (old.radius != def.radius)
        {
            std::string error;
            (void)w.BuildShape(probe, ProbeShape(def.radius), error);
        }
        w.InsertIntoEngine(probe);
    }
    if (!(old.position == def.position) || old.enabled != def.enabled)
        w.UpdateSprungMasses(*w.bodies.At(wheel->body));
    // Clears the last contact, so GetWheelState does not go on reporting ground under a disabled
    // wheel.
    if (!def.enabled)
    {
        wheel->state.grounded = false;
        wheel->state.hit = {};
    }
    w.UpdateProbe(*wheel);
    return true;
}

// NaN and infinity leave the old angle in place. An unchanged angle returns early, which saves
// rebuilding the steered frame when the same value is set again.
void PhysicsWorld::SetWheelSteerAngle(WheelId id, float degrees)
{
    WheelSlot* wheel = Wheel(*m_impl, id);
    if (wheel == nullptr || !Mathf::IsFinite(degrees) || wheel->def.steerAngle == degrees)
        return;
    wheel->def.steerAngle = degrees;
    m_impl->UpdateSteeredFrame(*wheel);
}

// The sign is kept, so a negative torque is stored as it is.
void PhysicsWorld::SetWheelMotorTorque(WheelId id, float newtonMetres)
{
    if (WheelSlot* wheel = Wheel(*m_impl, id); wheel != nullptr && Mathf::IsFinite(newtonMetres))
        wheel->def.motorTorque = newtonMetres;
}

// A negative torque is stored as 0: -50 becomes 0, while 300 stays 300.
void PhysicsWorld::SetWheelBrakeTorque(WheelId id, float newtonMetres)
{
    if (WheelSlot* wheel = Wheel(*m_impl, id); wheel != nullptr && Mathf::IsFinite(newtonMetres))
        wheel->def.brakeTorque = Mathf::Max(0.0f, newtonMetres);
}

// On false, out is left untouched, so the caller must not read it then.
bool PhysicsWorld::WheelGroundHit(WheelId id, WheelHitData& out) const
{
    const WheelSlot* wheel = Wheel(*m_impl, id);
    if (wheel == nullptr || !wheel->def.enabled || !wheel->state.grounded)
        return false;
    out = wheel->state.hit;
    return true;
}

const WheelState& PhysicsWorld::GetWheelState(WheelId id) const
{
    static const WheelState none;
    const WheelSlot* wheel = Wheel(*m_impl, id);
    return wheel != nullptr ? wheel->state : none;
}

ColliderId PhysicsWorld::WheelProbeCollider(WheelId id) const
{
    const WheelSlot* wheel = Wheel(*m_impl, id);
    return wheel != nullptr ? m_impl->ColliderIdOf(wheel->probe) : ColliderId{};
}

} // namespace host
