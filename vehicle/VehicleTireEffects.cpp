// VehicleTireEffects: marks and particles of each wheel, every frame.
#include "vehicle/VehicleTireEffects.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/WheelCollider.h"
#include "vehicle/TireMarksRenderer.h"
#include "vehicle/TireParticleEmitter.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector3;

void VehicleTireEffects::OnEnable()
{
    auto* vehicle = GetGameObject().GetComponent<VehicleController>();
    if (vehicle == nullptr)
    {
        host::LogError(Describe() + ": needs a VehicleController on the same object. Component disabled.");
        SetEnabled(false);
        return;
    }
    m_vehicle = host::Handle<VehicleController>(vehicle);
    // This is off by default in VehicleSettings. Assigning a whole VehicleSettings to the
    // controller later overwrites it.
    vehicle->computeExtendedTireData = true;
}

void VehicleTireEffects::Update()
{
    UpdateEffects(GetWorld().GetTime().deltaTime);
}

void VehicleTireEffects::UpdateEffects(float dt)
{
    const VehicleController* vehicle = m_vehicle.Get();
    if (vehicle == nullptr || vehicle->paused())
        return;
    const std::vector<WheelData>& wheels = vehicle->wheelData();
    // Effect state is matched to wheels by index, so a changed wheel count discards all of it
    // rather than pairing old state with the wrong wheel.
    if (m_fxData.size() != wheels.size())
        m_fxData.assign(wheels.size(), TireFxData{});
    for (std::size_t i = 0; i < wheels.size(); ++i)
    {
        UpdateMarks(wheels[i], m_fxData[i], dt);
        UpdateParticles(wheels[i], m_fxData[i], dt);
    }
}

void VehicleTireEffects::UpdateMarks(const WheelData& wd, TireFxData& fx, float dt) const
{
    // A running strip gets a new point only once updateInterval has built up; with 0.02 s and
    // 0.008 s frames, three frames wait and the fourth marks. Lost contact skips the wait, so the
    // strip ends at once.
    if (fx.lastMarksIndex != -1 && wd.grounded && fx.marksDelta < updateInterval)
    {
        fx.marksDelta += dt;
        return;
    }
    // Time covered since the last mark, 0.024 s in that example; with nothing accumulated, the
    // frame time serves.
    const float delta = fx.marksDelta > 0.0f ? fx.marksDelta : dt;
    fx.marksDelta = 0.0f;

    const host::Collider* ground = wd.hit.collider.Get();
    // Marks are placed at world points, so ground attached to a rigidbody gets none: it could move
    // away from under them.
    if (!wd.grounded || (ground != nullptr && ground->AttachedRigidbody() != nullptr))
    {
        fx.lastMarksIndex = -1;
        return;
    }
    TireMarksRenderer* renderer = nullptr;
    if (wd.groundMaterial != nullptr)
        renderer = dynamic_cast<TireMarksRenderer*>(wd.groundMaterial->marksRenderer.Get());
    // The saved index came from the previous renderer and means nothing to another, so a change of
    // surface starts a new strip.
    if (renderer != fx.lastRenderer.Get())
    {
        fx.lastRenderer = host::Handle<TireMarksRenderer>(renderer);
        fx.lastMarksIndex = -1;
    }
    if (renderer == nullptr)
        return;

    // The half factor leaves headroom: at intensity 1, a downforce ratio of 1 gives 0.5 and a
    // ratio of 2 reaches full pressure.
    const float pressure = Mathf::Clamp01(intensity * wd.downforceRatio * 0.5f);
    const float skid = Mathf::InverseLerp(minSlip, maxSlip, wd.combinedTireSlip);
    // Shifts the contact sideways by the collider's centre offset and ahead by the distance
    // covered in delta: 20 m/s over 0.024 s is 0.48 m.
    const Vector3 point = wd.rayHit.point - wd.frame.Right() * wd.collider->Center().x + wd.velocity * delta;
    fx.lastMarksIndex =
        renderer->AddMark(point, wd.rayHit.normal, pressure, skid, tireWidth, fx.lastMarksIndex);
}

void VehicleTireEffects::UpdateParticles(const WheelData& wd, TireFxData& fx, float dt) const
{
    if (!wd.grounded)
    {
        // The emission time restarts, but slipTime only drains with real time, so a short hop
        // keeps most of the build-up.
        fx.lastParticleTime = -1.0f;
        fx.slipTime = Mathf::Max(0.0f, fx.slipTime - dt);
        return;
    }
    TireParticleEmitter* emitter = nullptr;
    if (wd.groundMaterial != nullptr)
        emitter = dynamic_cast<TireParticleEmitter*>(wd.groundMaterial->particleEmitter.Get());
    if (emitter != fx.lastEmitter.Get())
    {
        fx.lastEmitter = host::Handle<TireParticleEmitter>(emitter);
        fx.lastParticleTime = -1.0f;
    }
    if (emitter == nullptr)
    {
        fx.slipTime = Mathf::Max(0.0f, fx.slipTime - dt);
        return;
    }

    const Vector3 position = wd.rayHit.point + wd.frame.Up() * (tireWidth * 0.5f) +
                             host::GlobalRandom().InsideUnitSphere() * tireWidth;
    const float pressure = Mathf::Clamp01(wd.downforceRatio);
    const float slip = Mathf::InverseLerp(minSlip, maxSlip, wd.combinedTireSlip);
    // slipTime stores skidding: one second at pressure 1 and slip 0.5 adds 0.5, which half a
    // second without slip removes.
    if (slip > 0.0f && emitter->mode == TireParticleEmitter::Mode::PressureAndSkid)
        fx.slipTime += pressure * slip * dt;
    else
        fx.slipTime -= dt;
    // The cap bounds how long the build-up can outlast the skid.
    fx.slipTime = Mathf::Clamp(fx.slipTime, 0.0f, limitIntensityTime);
    const float k = Mathf::InverseLerp(minIntensityTime, maxIntensityTime, fx.slipTime);
    fx.lastParticleTime = emitter->EmitParticle(position, wd.velocity, wd.frame.Forward() * wd.tireSlip.y,
                                                pressure, slip * k, fx.lastParticleTime);
}

} // namespace Kestrel
