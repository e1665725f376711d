/*
 * Drives one or more identical four-wheeled cars, built on Bullet's raycast vehicle, over a static
 * triangle mesh. The constructor builds the world, the ground and one chassis shape shared by the
 * cars, then adds a rigid body and a vehicle action per car. Inputs go to every car alike and stay
 * on the wheels between steps; when a cruise speed is set, each step decides the rear drive again
 * before the world advances. Speeds are read back from the cars after a step.
 */
#include "BulletReferenceVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace bench
{

// Bullet is right-handed with the same y-up, z-forward axes; mirroring x keeps the geometry the
// same, and a symmetric car on a flat mesh does not care.
struct BulletReferenceVehicle::Impl
{
    // Declaration order matters: the world keeps pointers to the four objects above it, so they
    // must be built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Holds only pointers into the caller's vertex and index arrays, so the ground mesh passed to
    // the constructor must outlive this object. The shape built on it is declared later and so is
    // destroyed first.
    btTriangleIndexVertexArray triangles;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    std::unique_ptr<btRigidBody> groundBody;
    btDefaultMotionState groundMotion;

    btBoxShape chassisBox{btVector3(1, 1, 1)};
    btCompoundShape chassisShape;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    float engineForce = 0.0f;  // (N) on the rear axle
    float cruiseSpeed = 0.0f;  // (m/s), 0: no limit
    // Members are destroyed in reverse, so the vehicle goes before the chassis it refers to, and
    // the chassis before its motion state.
    struct Car
    {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> chassis;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::vector<Car> cars;
};

BulletReferenceVehicle::BulletReferenceVehicle(const host::CollisionMesh& ground, const ReferenceChassis& c)
    : BulletReferenceVehicle(ground, c, {{0.0f, 0.0f}})
{
}

BulletReferenceVehicle::BulletReferenceVehicle(const host::CollisionMesh& ground, const ReferenceChassis& c,
                                               const std::vector<std::array<float, 2>>& origins)
    : m_impl(std::make_unique<Impl>())
{
    Impl& m = *m_impl;
    m.world.setGravity(btVector3(0, -9.81f, 0));

    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(ground.TriangleCount());
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(ground.indices.data());
    // Three 32-bit indices per triangle, 12 bytes from one triangle to the next.
    mesh.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    mesh.m_numVertices = static_cast<int>(ground.vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(ground.vertices.data());
    mesh.m_vertexStride = sizeof(host::Vector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    m.triangles.addIndexedMesh(mesh, PHY_INTEGER);
    m.groundShape = std::make_unique<btBvhTriangleMeshShape>(&m.triangles, true);
    // Zero mass makes the body static in Bullet.
    m.groundBody = std::make_unique<btRigidBody>(0.0f, &m.groundMotion, m.groundShape.get());
    m.world.addRigidBody(m.groundBody.get());

    // Must be sized before it joins the compound, which works out its bounds when a child is
    // added.
    m.chassisBox = btBoxShape(btVector3(c.halfExtents[0], c.halfExtents[1], c.halfExtents[2]));
    btTransform boxPose;
    boxPose.setIdentity();
    // Shifts the box and not the body, so the centre of mass stays at the chassis origin whatever
    // boxCenterY is.
    boxPose.setOrigin(btVector3(0, c.boxCenterY, 0));
    m.chassisShape.addChildShape(boxPose, &m.chassisBox);
    btVector3 inertia;
    m.chassisShape.calculateLocalInertia(c.mass, inertia);

    // Bullet multiplies the suspension force by the chassis mass, hence the division here:
    // springRate 20000 and mass 1000 give 80.
    m.tuning.m_suspensionStiffness = c.springRate / c.mass * 4.0f;
    m.tuning.m_suspensionCompression = 4.4f;
    m.tuning.m_suspensionDamping = 2.3f;
    // Bullet takes this one in centimetres: 0.2 m becomes 20.
    m.tuning.m_maxSuspensionTravelCm = c.suspensionTravel * 100.0f;
    m.tuning.m_frictionSlip = 1.2f;
    m.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&m.world);

    m.cars.reserve(origins.size());
    for (const std::array<float, 2>& origin : origins)
    {
        Impl::Car& car = m.cars.emplace_back();
        btTransform start;
        start.setIdentity();
        start.setOrigin(btVector3(-origin[0], 0.2f, origin[1])); // x mirrored, as everywhere here
        car.motion = std::make_unique<btDefaultMotionState>(start);
        car.chassis = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(c.mass, car.motion.get(), &m.chassisShape, inertia));
        // Bullet puts bodies at rest to sleep; this keeps a standing car simulated, ready for the
        // next engine force.
        car.chassis->setActivationState(DISABLE_DEACTIVATION);
        m.world.addRigidBody(car.chassis.get());

        car.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, car.chassis.get(), m.raycaster.get());
        // Axis indices for right, up and forward: x, y and z.
        car.vehicle->setCoordinateSystem(0, 1, 2);
        // Registered as an action, the vehicle is updated inside stepSimulation and needs no call
        // of its own in Step.
        m.world.addAction(car.vehicle.get());

        const btVector3 down(0, -1, 0);
        const btVector3 axle(-1, 0, 0);
        // The suspension hangs from a point one travel above wheelY, and its rest length is that
        // same travel, so at rest length the wheel centre is at wheelY: 0.3 with a travel of 0.2
        // attaches at 0.5.
        const float top = c.wheelY + c.suspensionTravel;
        for (int i = 0; i < 4; ++i)
        {
            // Wheels 0 and 1 are the front pair, 2 and 3 the rear; SetInputs and Step rely on this
            // order.
            const bool front = i < 2;
            const float x = (i % 2 == 0) ? -c.wheelX : c.wheelX;
            const float z = front ? c.wheelZ : -c.wheelZ;
            car.vehicle->addWheel(btVector3(x, top, z), down, axle, c.suspensionTravel, c.wheelRadius, m.tuning,
                                  front);
        }
    }
}

// Actions and bodies leave the world here because the members declared after it, bodies included,
// are destroyed first; the world would otherwise still hold pointers to them.
BulletReferenceVehicle::~BulletReferenceVehicle()
{
    Impl& m = *m_impl;
    for (Impl::Car& car : m.cars)
    {
        m.world.removeAction(car.vehicle.get());
        m.world.removeRigidBody(car.chassis.get());
    }
    m.world.removeRigidBody(m.groundBody.get());
}

void BulletReferenceVehicle::SetInputs(float engineForce, float steerDegrees)
{
    Impl& m = *m_impl;
    // Kept so that Step can restore the drive once a car falls below the cruise speed.
    m.engineForce = engineForce;
    const float steer = steerDegrees * 3.14159265f / 180.0f;
    for (Impl::Car& car : m.cars)
        for (int i = 0; i < 4; ++i)
        {
            const bool front = i < 2;
            // Rear-wheel drive, split evenly: 4000 N puts 2000 N on each of wheels 2 and 3.
            car.vehicle->applyEngineForce(front ? 0.0f : engineForce * 0.5f, i);
            car.vehicle->setSteeringValue(front ? steer : 0.0f, i);
            car.vehicle->setBrake(0.0f, i);
        }
}

void BulletReferenceVehicle::SetCruiseSpeed(float metresPerSecond) { m_impl->cruiseSpeed = metresPerSecond; }

void BulletReferenceVehicle::Step(float dt)
{
    Impl& m = *m_impl;
    // An on/off throttle for each car: with a limit of 20, a car at 19.9 gets full drive and one
    // at 20 coasts. Without a limit the wheels keep the force they were last given.
    if (m.cruiseSpeed > 0.0f)
        for (Impl::Car& car : m.cars)
        {
            const bool below = car.chassis->getLinearVelocity().length() < m.cruiseSpeed;
            car.vehicle->applyEngineForce(below ? m.engineForce * 0.5f : 0.0f, 2);
            car.vehicle->applyEngineForce(below ? m.engineForce * 0.5f : 0.0f, 3);
        }
    // Zero substeps makes Bullet advance by exactly dt in a single step, with no time carried over
    // or interpolated.
    m.world.stepSimulation(dt, 0, dt);
}

float BulletReferenceVehicle::Speed() const
{
    // Bullet's figure is in km/h and negative in reverse. Reads the first car only, so there must
    // be at least one.
    return std::abs(m_impl->cars.front().vehicle->getCurrentSpeedKmHour()) / 3.6f;
}

float BulletReferenceVehicle::MeanSpeed() const
{
    float sum = 0.0f;
    for (const Impl::Car& car : m_impl->cars)
        sum += car.chassis->getLinearVelocity().length();
    return m_impl->cars.empty() ? 0.0f : sum / static_cast<float>(m_impl->cars.size());
}

// Fills the smallest square grid that holds count cars, row by row. For count 5 and spacing 10 the
// side is 3, so car 0 is at (-15, -15) and car 4, in column 1 of row 1, at (-5, -5). A count of
// zero or less gives an empty list.
std::vector<std::array<float, 2>> BulletReferenceVehicle::GridOrigins(int count, float spacing)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(count, 1)))));
    std::vector<std::array<float, 2>> origins;
    origins.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        origins.push_back({(static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * spacing,
                           (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * spacing});
    return origins;
}

} // namespace bench
