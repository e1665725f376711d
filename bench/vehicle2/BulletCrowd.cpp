// BulletCrowd: many ray-cast vehicles in one Bullet world.
#include "BulletCrowd.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

namespace bench
{

// Destruction runs in reverse order of declaration, so vehicles go before the bodies and raycaster
// they point to, bodies before their motion states and shapes, and the world before its solver,
// broadphase and dispatcher. Keep that order when adding members.
struct BulletCrowd::Impl
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btTriangleIndexVertexArray triangles;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    btDefaultMotionState groundMotion;
    std::unique_ptr<btRigidBody> groundBody;
    btBoxShape chassisBox{btVector3(0.85f, 0.35f, 2.0f)};
    btCompoundShape chassisShape;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
};

BulletCrowd::BulletCrowd(const host::CollisionMesh& ground, int count, float spacing) : m_impl(std::make_unique<Impl>())
{
    Impl& m = *m_impl;
    m.world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet keeps these base pointers instead of copying the arrays, so the ground mesh must
    // outlive the crowd. Strides are in bytes: three 32-bit indices make 12 per triangle.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(ground.TriangleCount());
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(ground.indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    mesh.m_numVertices = static_cast<int>(ground.vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(ground.vertices.data());
    mesh.m_vertexStride = sizeof(host::Vector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    m.triangles.addIndexedMesh(mesh, PHY_INTEGER);
    m.groundShape = std::make_unique<btBvhTriangleMeshShape>(&m.triangles, true);
    // Zero mass makes the body static.
    m.groundBody = std::make_unique<btRigidBody>(0.0f, &m.groundMotion, m.groundShape.get());
    m.world.addRigidBody(m.groundBody.get());

    btTransform boxPose;
    boxPose.setIdentity();
    // The box is lifted while the body's origin, its centre of mass, stays put: with a half height
    // of 0.35 the box spans 0.40 to 1.10 above it, which helps against rolling over.
    boxPose.setOrigin(btVector3(0, 0.75f, 0));
    m.chassisShape.addChildShape(boxPose, &m.chassisBox);
    const float mass = 1200.0f;
    btVector3 inertia;
    m.chassisShape.calculateLocalInertia(mass, inertia);
    // Bullet multiplies the spring force by the chassis mass, so stiffness is given per kilogram:
    // 28000 / 1200 * 4 is about 93.3.
    m.tuning.m_suspensionStiffness = 28000.0f / mass * 4.0f;
    m.tuning.m_suspensionCompression = 4.4f;
    m.tuning.m_suspensionDamping = 2.3f;
    m.tuning.m_maxSuspensionTravelCm = 30.0f;
    m.tuning.m_frictionSlip = 1.2f;
    m.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&m.world);
    // Smallest square grid that holds count: 10 vehicles give side 4, and vehicle 9 lands in
    // column 1, row 2. A count of zero gives side 0, but the loop that divides by it then never
    // runs.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i)
    {
        btTransform start;
        start.setIdentity();
        start.setOrigin(btVector3((static_cast<float>(i % side) - 0.5f * side) * spacing, 0.3f,
                                  (static_cast<float>(i / side) - 0.5f * side) * spacing));
        m.motions.push_back(std::make_unique<btDefaultMotionState>(start));
        m.bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, m.motions.back().get(), &m.chassisShape, inertia)));
        btRigidBody& body = *m.bodies.back();
        // A sleeping body would stop responding to its wheels, so sleep is turned off.
        body.setActivationState(DISABLE_DEACTIVATION);
        m.world.addRigidBody(&body);
        m.vehicles.push_back(std::make_unique<btRaycastVehicle>(m.tuning, &body, m.raycaster.get()));
        btRaycastVehicle& v = *m.vehicles.back();
        v.setCoordinateSystem(0, 1, 2);
        m.world.addAction(&v);
        for (int w = 0; w < 4; ++w)
        {
            // Wheels 0 and 1 are the front pair and steer; 2 and 3 drive. Force and steering stay
            // stored on the wheel, so setting them once here lasts for the whole run.
            const bool front = w < 2;
            v.addWheel(btVector3(w % 2 == 0 ? -0.78f : 0.78f, 0.9f, front ? 1.3f : -1.3f), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                       0.3f, 0.35f, m.tuning, front);
            v.applyEngineForce(front ? 0.0f : 900.0f, w);
            v.setSteeringValue(front ? 0.25f : 0.0f, w);
        }
    }
}

BulletCrowd::~BulletCrowd()
{
    Impl& m = *m_impl;
    // The world holds raw pointers and its own destructor visits bodies still registered, while
    // Impl frees the bodies first. Everything is therefore unregistered here, before m_impl is
    // released.
    for (auto& v : m.vehicles)
        m.world.removeAction(v.get());
    for (auto& b : m.bodies)
        m.world.removeRigidBody(b.get());
    m.world.removeRigidBody(m.groundBody.get());
}

// Zero substeps selects Bullet's variable step: one step of exactly dt, with no accumulated
// remainder.
void BulletCrowd::Step(float dt) { m_impl->world.stepSimulation(dt, 0, dt); }

float BulletCrowd::MeanSpeed() const
{
    float sum = 0.0f;
    // Bullet reports reversing as negative km/h, hence the absolute value; 36 km/h adds 10 m/s.
    for (const auto& v : m_impl->vehicles)
        sum += std::abs(v->getCurrentSpeedKmHour()) / 3.6f;
    return m_impl->vehicles.empty() ? 0.0f : sum / static_cast<float>(m_impl->vehicles.size());
}

} // namespace bench
