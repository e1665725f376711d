/*
 * Builds a square grid of identical four-wheeled cars on an infinite plane and advances them with
 * a simple on-off speed control. Impl owns the Bullet world and the ground, and unregisters
 * everything when destroyed; the crowd's constructor then fills it with one motion state, body and
 * vehicle per car, all sharing one chassis shape and one raycaster. Step picks each car's engine
 * force from its body's speed before running the physics, so bodies and vehicles must stay matched
 * by index.
 */
#include "BulletVehicleCrowd.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

namespace bench
{

struct BulletVehicleCrowd::Impl
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape groundShape{btVector3(0.0f, 1.0f, 0.0f), 0.0f};
    btBoxShape chassisShape{btVector3(0.85f, 0.25f, 2.0f)};
    btCompoundShape compound;
    std::unique_ptr<btRigidBody> ground;
    btDefaultVehicleRaycaster raycaster{&world};
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    Impl()
    {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        btTransform t;
        t.setIdentity();
        // With no motion state to supply a pose, the static ground gets its transform set
        // directly.
        ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
        ground->setWorldTransform(t);
        world.addRigidBody(ground.get());
        btTransform local;
        local.setIdentity();
        local.setOrigin(btVector3(0.0f, 0.75f, 0.0f));
        compound.addChildShape(local, &chassisShape);
    }
    // Runs before the members are destroyed, so the world lets go of vehicles and bodies while
    // they still exist.
    ~Impl()
    {
        for (auto& v : vehicles)
            world.removeVehicle(v.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeRigidBody(ground.get());
    }
};

BulletVehicleCrowd::BulletVehicleCrowd(int count, float spacing) : m_impl(std::make_unique<Impl>())
{
    Impl& m = *m_impl;
    // For 5 cars side is 3, so car 4 sits in column 1, row 1, at x = (1 - 1.5) * spacing.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float mass = 1200.0f;
    btVector3 inertia;
    m.compound.calculateLocalInertia(mass, inertia);
    for (int i = 0; i < count; ++i)
    {
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3((static_cast<float>(i % side) - side * 0.5f) * spacing, 0.3f,
                              (static_cast<float>(i / side) - side * 0.5f) * spacing));
        m.states.push_back(std::make_unique<btDefaultMotionState>(t));
        m.bodies.push_back(std::make_unique<btRigidBody>(mass, m.states.back().get(), &m.compound, inertia));
        btRigidBody* body = m.bodies.back().get();
        body->setActivationState(DISABLE_DEACTIVATION);
        m.world.addRigidBody(body);
        m.vehicles.push_back(std::make_unique<btRaycastVehicle>(m.tuning, body, &m.raycaster));
        btRaycastVehicle* v = m.vehicles.back().get();
        v->setCoordinateSystem(0, 1, 2);
        m.world.addVehicle(v);
        for (int w = 0; w < 4; ++w)
        {
            const btVector3 at(w % 2 == 0 ? -0.78f : 0.78f, 0.6f, w < 2 ? 1.3f : -1.3f);
            // The reference points into the vehicle's own wheel array, which the next addWheel may
            // reallocate, so it is used only within this pass. The values below replace those
            // copied from the tuning.
            btWheelInfo& info =
                v->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, m.tuning, w < 2);
            // Scaled by chassis mass inside Bullet: at rest each spring gives by about 9.81 / (4 *
            // 30) = 0.08 m.
            info.m_suspensionStiffness = 30.0f;
            info.m_wheelsDampingRelaxation = 2.3f;
            info.m_wheelsDampingCompression = 4.4f;
            info.m_frictionSlip = 2.0f;
            info.m_rollInfluence = 0.1f;
        }
        v->applyEngineForce(1500.0f, 2);
        v->applyEngineForce(1500.0f, 3);
        // Steering persists from here on, whereas Step rewrites the rear wheels' force before each
        // physics step.
        v->setSteeringValue(0.3f, 0);
        v->setSteeringValue(0.3f, 1);
    }
}

// Defined here because deleting Impl needs its full type, which the header only declares.
BulletVehicleCrowd::~BulletVehicleCrowd() = default;

void BulletVehicleCrowd::Step(float dt)
{
    // Cruise at about 12 m/s, as the family's cars are held by their gearing.
    for (std::size_t i = 0; i < m_impl->vehicles.size(); ++i)
    {
        // Below 12 m/s both rear wheels push with 1500; from 12 up they get zero and the car
        // coasts, as no brake is applied.
        const float force = m_impl->bodies[i]->getLinearVelocity().length() < 12.0f ? 1500.0f : 0.0f;
        m_impl->vehicles[i]->applyEngineForce(force, 2);
        m_impl->vehicles[i]->applyEngineForce(force, 3);
    }
    m_impl->world.stepSimulation(dt, 0, dt);
}

float BulletVehicleCrowd::MeanSpeed() const
{
    float sum = 0.0f;
    // Uses the full velocity length, so vertical motion counts too; an empty crowd returns zero
    // instead of dividing by it.
    for (const auto& b : m_impl->bodies)
        sum += b->getLinearVelocity().length();
    return m_impl->bodies.empty() ? 0.0f : sum / static_cast<float>(m_impl->bodies.size());
}

} // namespace bench
