#pragma once
// FamilyCrowd: the benchmarks' crowd of the second family: N cars of assets/vehicles2/car.json (hard
// rim and compress colliders on) on a 30 m grid on a 2000 m ground box, driving circles on one shared
// pedal held near 12 m/s, in a world of its own with its physics scene and input rig. The constructor
// builds the crowd and runs settleFrames frames; Step runs frames of one 0.02 s step each. Owns its
// world; one crowd at a time (it sets the process's input rig). Benchmarks and the crowd probe only.

#include "FramePhaseTimer.h"

#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "game/AssetPaths.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bench
{

inline constexpr float kCrowdStep = 0.02f;
inline constexpr float kCrowdSpacing = 30.0f; // (m) between vehicles on the grid: their circles do not meet
inline constexpr float kCrowdCruise = 12.0f;  // (m/s) as the benchmarks' Bullet vehicles

class FamilyCrowd
{
public:
    explicit FamilyCrowd(int count, int settleFrames = 250)
    {
        host::SetLogEchoLevel(host::LogLevel::Error);
        m_world.AddSystem(&m_input);
        host::SetInput(&m_input);
        phases.Before(m_world);
        // Ten colliders a car (body parts and the hard rim and compress colliders).
        host::PhysicsWorldSettings capacity;
        capacity.maxBodies = 1100;
        capacity.maxColliders = 12000;
        capacity.maxContactPairs = 8192;
        capacity.maxContactPoints = 32768;
        m_physics = std::make_unique<host::PhysicsScene>(m_world, capacity);
        phases.After(m_world);
        (void)m_catalogue.Add("Bench", 1, [](host::World&) {});
        m_world.SetCatalogue(&m_catalogue);
        (void)m_world.LoadSceneNow("Bench");
        host::GameObject& ground = m_world.CreateObject("Ground");
        auto& box = ground.AddComponent<host::BoxCollider>();
        box.SetSize({2000.0f, 1.0f, 2000.0f});
        box.SetCenter({0.0f, -0.5f, 0.0f});
        host::GameObject& settings = m_world.CreateObject("Vehicle Settings");
        settings.AddComponent<GlobalControl>();
        settings.AddComponent<GroundSurfaceMaster>().surfaceTypes.push_back(GroundSurface{});
        std::string error;
        std::optional<VehicleFile> car =
            LoadVehicleFile(game::AssetsRoot() / "vehicles2" / "car.json", error);
        if (!car)
        {
            host::LogError(error);
            return;
        }
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i)
            m_roots.push_back(&BuildVehicle(m_world, *car, nullptr,
                                            {(static_cast<float>(i % side) - side * 0.5f) * kCrowdSpacing, 0.3f,
                                             (static_cast<float>(i / side) - side * 0.5f) * kCrowdSpacing},
                                            host::Quaternion::Identity()));
        m_input.SetAxis("Vertical", 0.6f);
        m_input.SetAxis("Horizontal", 0.3f);
        if (!m_roots.empty())
            m_lead = m_roots.front()->GetComponent<VehicleParent>();
        Step(settleFrames); // settled and cruising
    }
    ~FamilyCrowd()
    {
        m_world.DestroyAllObjects();
        phases.Remove(m_world);
        m_world.RemoveSystem(&m_input);
        m_physics.reset();
        host::SetInput(nullptr);
    }

    // Frames of one step each. Every car starts alike on flat ground and hears the same pedal, so one
    // car's speed holds them all near the cruising speed Bullet's vehicles are held at.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            m_world.RunFrame(kCrowdStep);
            if (m_lead != nullptr)
                m_input.SetAxis("Vertical", m_lead->velMag < kCrowdCruise ? 0.6f : 0.0f);
        }
    }

    // Switches every component of the vehicles off but bodies and colliders: what is left is the world.
    void FamilyOff()
    {
        for (host::GameObject* root : m_roots)
            Disable(*root);
    }

    // The wheel casts of one step on their own, as the wheels make them: one all-hits ray per wheel
    // into a reused buffer, past the vehicle's own body.
    int CastAll()
    {
        if (m_mounts.empty())
            for (host::GameObject* root : m_roots)
                for (const host::Handle<Wheel>& w : root->GetComponent<VehicleParent>()->wheels)
                    m_mounts.push_back(w.Get()->suspensionParent);
        int hits = 0;
        for (const Suspension* s : m_mounts)
            hits += m_physics->RaycastNonAlloc(s->maxCompressPoint, s->springDirection, std::span(m_hits), 0.65f,
                                               GlobalControl::wheelCastMaskStatic, s->rb);
        return hits;
    }

    float MeanSpeed() const
    {
        float sum = 0.0f;
        for (const host::GameObject* root : m_roots)
            sum += root->GetComponent<VehicleParent>()->velMag;
        return m_roots.empty() ? 0.0f : sum / static_cast<float>(m_roots.size());
    }

    FramePhaseTimer phases;

private:
    static void Disable(host::GameObject& o)
    {
        for (const auto& c : o.Components())
            if (dynamic_cast<host::Collider*>(c.get()) == nullptr &&
                dynamic_cast<host::Rigidbody*>(c.get()) == nullptr)
                c->SetEnabled(false);
        for (host::GameObject* child : o.Children())
            Disable(*child);
    }

    host::InputRig m_input;
    host::World m_world;
    std::unique_ptr<host::PhysicsScene> m_physics;
    host::SceneCatalogue m_catalogue;
    std::vector<host::GameObject*> m_roots;
    const VehicleParent* m_lead = nullptr;
    std::vector<const Suspension*> m_mounts;
    std::array<host::RaycastHit, Wheel::kMaxHits> m_hits{};
};


} // namespace bench
