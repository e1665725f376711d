// The physics components in a World: compound bodies, static colliders, teleports through the
// transform, layers, queries and lifetimes.

#include "PhysicsSceneTestWorld.h"

#include "host/physics/CapsuleCollider.h"

#include <algorithm>
#include <functional>

namespace host::test
{
namespace
{

using SceneBodies = PhysicsSceneTestWorld;

TEST_F(SceneBodies, CollidersOnChildrenJoinTheBodyAndMoveWithIt)
{
    MakeGround();
    GameObject& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({0, 3, 0});
    auto& body = car.AddComponent<Rigidbody>();
    body.SetMass(10.0f);
    GameObject& nose = MakeBox("Nose", {0, 3, 1.5f}, false, {1, 1, 1}, &car);
    GameObject& tail = MakeBox("Tail", {0, 3, -0.5f}, false, {1, 1, 1}, &car);
    auto* noseCollider = nose.GetComponent<BoxCollider>();
    EXPECT_EQ(noseCollider->AttachedRigidbody(), &body);
    EXPECT_EQ(tail.GetComponent<BoxCollider>()->AttachedRigidbody(), &body);
    EXPECT_NEAR(body.CenterOfMass().z, 0.5f, 1e-5f); // between the two children

    Simulate(2.0f);
    // Resting on both boxes, the children kept their local places under the falling root.
    EXPECT_NEAR(car.GetTransform().Position().y, 0.5f, 0.01f);
    EXPECT_LT(Vector3::Distance(nose.GetTransform().LocalPosition(), {0, 0, 1.5f}), 1e-5f);
    EXPECT_NEAR(noseCollider->GetBounds().center.y, 0.5f, 0.01f);
}

TEST_F(SceneBodies, ColliderWithoutBodyIsStaticAndQueriesReportComponents)
{
    GameObject& wall = MakeBox("Wall", {0, 0, 5}, false, {4, 4, 1});
    GameObject& crate = MakeBox("Crate", {0, 0, 10}, true);
    crate.GetComponent<Rigidbody>()->SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, &wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    std::vector<RaycastHit> all;
    scene.RaycastAll({0, 0, 0}, {0, 0, 1}, all, 100.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].rigidbody, crate.GetComponent<Rigidbody>());
    EXPECT_EQ(all[1].transform, &crate.GetTransform());
    Simulate(1.0f);
    EXPECT_NEAR(wall.GetTransform().Position().z, 5.0f, 1e-6f);
}

TEST_F(SceneBodies, RigidbodyAddedAfterItsCollidersAdoptsThemAndReleasesThemWhenDestroyed)
{
    GameObject& root = world.CreateObject("Root");
    root.GetTransform().SetPosition({0, 5, 0});
    GameObject& part = MakeBox("Part", {0, 5, 0}, false, {1, 1, 1}, &root);
    auto* collider = part.GetComponent<BoxCollider>();
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    auto& body = root.AddComponent<Rigidbody>();
    EXPECT_EQ(collider->AttachedRigidbody(), &body);
    Simulate(0.5f);
    const float fallen = root.GetTransform().Position().y;
    EXPECT_LT(fallen, 4.0f);
    world.Destroy(&body);
    Step(); // destroyed at the end of this frame
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    const float stopped = root.GetTransform().Position().y;
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(root.GetTransform().Position().y, stopped); // static now
    RaycastHit hit;
    EXPECT_TRUE(scene.Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
}

TEST_F(SceneBodies, WritingTheTransformTeleportsTheBody)
{
    GameObject& box = MakeBox("Box", {0, 10, 0}, true);
    auto* body = box.GetComponent<Rigidbody>();
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    Simulate(0.5f);
    const Vector3 falling = body->Velocity();
    ASSERT_LT(falling.y, -1.0f);
    // The checkpoint reset of the player car: pose straight onto the object, then stop the body.
    box.GetTransform().SetPositionAndRotation({20, 3, 0}, Quaternion::Euler(0, 90, 0));
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // Read where game code reads, in Update (after the frame the transform shows the drawing pose).
    Pose seen;
    Pose blended;
    box.AddComponent<FrameProbe>().onUpdate = [&]
    {
        seen = {box.GetTransform().Position(), box.GetTransform().Rotation()};
        blended = body->InterpolatedPose();
    };
    Step();
    EXPECT_NEAR(seen.position.x, 20.0f, 1e-4f);
    EXPECT_NEAR(seen.position.y, 3.0f - 9.81f * 0.02f * 0.02f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(seen.rotation, Quaternion::Euler(0, 90, 0)), 0.01f);
    // No blend from the old place: the interpolated pose stays at the new one.
    EXPECT_NEAR(blended.position.x, 20.0f, 1e-4f);
}

// Between two fixed steps the renderer draws the car and everything under it where the body is
// at that moment of the frame, not where the last step left it.
TEST_F(SceneBodies, InterpolationOffsetPlacesChildrenOnTheBlendedPose)
{
    scene.SetGravity({});
    GameObject& car = MakeBox("Car", {0, 2, 0}, true);
    auto* body = car.GetComponent<Rigidbody>();
    GameObject& wheel = world.CreateObject("Wheel", &car);
    wheel.GetTransform().SetLocalPosition({0.8f, -0.3f, 1.4f});
    EXPECT_NEAR(body->InterpolationOffset().position.x, 0.0f, 1e-6f); // not interpolating: identity

    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    body->SetVelocity({10, 0, 0});
    body->SetAngularVelocity({0, 2, 0});
    Step(5);
    // In LateUpdate the transforms still hold the last step's pose, so the offset is not trivial.
    car.AddComponent<FrameProbe>().onLateUpdate = [&]
    {
        ASSERT_NEAR(scene.InterpolationFactor(), 0.5f, 1e-3f);
        const Pose blended = body->InterpolatedPose();
        const Pose offset = body->InterpolationOffset();
        const Transform& t = wheel.GetTransform();
        const Vector3 drawn = offset.rotation * t.Position() + offset.position;
        const Vector3 expected = blended.position + blended.rotation * Vector3{0.8f, -0.3f, 1.4f};
        EXPECT_LT(Vector3::Distance(drawn, expected), 1e-4f);
        // Half a step behind the last one: 0.1 m back along x.
        EXPECT_NEAR(blended.position.x, car.GetTransform().Position().x - 0.1f, 1e-3f);
        EXPECT_LT(Quaternion::Angle(offset.rotation * t.Rotation(), blended.rotation * t.LocalRotation()),
                  0.01f);
    };
    world.RunFrame(0.01f); // half way to the next fixed step
    // Once the scene has put the blend into the transforms for drawing, nothing is left to offset.
    EXPECT_LT(body->InterpolationOffset().position.Magnitude(), 1e-4f);
}

TEST_F(SceneBodies, MovingAChildColliderOrTheParentOfAStaticOneIsFollowed)
{
    GameObject& holder = world.CreateObject("Holder");
    GameObject& wall = MakeBox("Wall", {0, 0, 5}, false, {4, 4, 1}, &holder);
    RaycastHit hit;
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    holder.GetTransform().SetPosition({0, 0, 3}); // only the parent moves
    Step();
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    wall.GetTransform().SetLocalScale({1, 1, 3}); // three times as thick
    Step();
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// A kinematic car with a part on a mount, and a static holder beside it. Every way of moving a
// collider, its chain of objects or its layer must reach physics at the next step, also after steps
// in which nothing changed and the part's check was passed over quickly.
struct PartChange
{
    const char* name;
    std::function<void(GameObject& car, GameObject& mount, GameObject& part, GameObject& holder)> change;
    Vector3 expected; // where the part's top centre is found afterwards (world)
    bool onCar;       // whether the part still rides on the car's body
};

TEST_F(SceneBodies, EveryChangeOfAColliderOrItsChainReachesTheNextStep)
{
    const PartChange cases[] = {
        {"part moved", [](GameObject&, GameObject&, GameObject& p, GameObject&)
         { p.GetTransform().SetLocalPosition({1, 0, 0}); }, {1, 0.5f, 0}, true},
        {"mount moved", [](GameObject&, GameObject& m, GameObject&, GameObject&)
         { m.GetTransform().SetLocalPosition({0, 0, 2}); }, {0, 0.5f, 2}, true},
        {"mount turned", [](GameObject&, GameObject& m, GameObject& p, GameObject&)
         {
             p.GetTransform().SetLocalPosition({2, 0, 0});
             m.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
         }, {-2, 0.5f, 0}, true},
        {"moved onto the car's own object", [](GameObject& c, GameObject&, GameObject& p, GameObject&)
         { p.SetParent(&c, false); }, {0, 0.5f, 0}, true},
        {"moved off the car", [](GameObject&, GameObject&, GameObject& p, GameObject& h)
         { p.SetParent(&h, false); }, {10, 0.5f, 0}, false},
        {"switched off, moved, switched on", [](GameObject&, GameObject&, GameObject& p, GameObject&)
         {
             p.GetComponent<BoxCollider>()->SetEnabled(false);
             p.GetTransform().SetLocalPosition({0, 0, -1});
             p.GetComponent<BoxCollider>()->SetEnabled(true);
         }, {0, 0.5f, -1}, true},
        {"deactivated, moved, activated", [](GameObject&, GameObject&, GameObject& p, GameObject&)
         {
             p.SetActive(false);
             p.GetTransform().SetLocalPosition({-1, 0, 0});
             p.SetActive(true);
         }, {-1, 0.5f, 0}, true},
        {"mount deactivated, part moved, mount activated", [](GameObject&, GameObject& m, GameObject& p, GameObject&)
         {
             m.SetActive(false);
             p.GetTransform().SetLocalPosition({0, 0, 1});
             m.SetActive(true);
         }, {0, 0.5f, 1}, true},
    };
    for (const PartChange& c : cases)
    {
        SCOPED_TRACE(c.name);
        World local{std::make_unique<VirtualClock>()};
        PhysicsScene physics{local};
        GameObject& car = local.CreateObject("Car");
        car.AddComponent<Rigidbody>().SetKinematic(true);
        GameObject& mount = local.CreateObject("Mount", &car);
        GameObject& part = local.CreateObject("Part", &mount);
        part.AddComponent<BoxCollider>().SetSize({0.5f, 1.0f, 0.5f});
        GameObject& holder = local.CreateObject("Holder");
        holder.GetTransform().SetPosition({10, 0, 0});
        auto topAt = [&](Vector3 at, int mask = kDefaultRaycastLayers) -> const Collider*
        {
            RaycastHit hit;
            if (!physics.Raycast(at + Vector3{0, 5, 0}, {0, -1, 0}, hit, 10.0f, mask))
                return nullptr;
            EXPECT_NEAR(hit.point.y, at.y, 1e-4f);
            return hit.collider;
        };
        for (int i = 0; i < 3; ++i)
            local.RunFrame(0.02f); // quiet steps: the part's check passes it over
        const Collider* collider = part.GetComponent<BoxCollider>();
        ASSERT_EQ(topAt({0, 0.5f, 0}), collider);
        auto layerThere = [&] { return physics.Physics().ColliderLayer(collider->Id()); }; // what contacts use
        for (int layer : {kIgnoreRaycastLayer, 0}) // away and back, nothing else changing
        {
            part.SetLayer(layer);
            local.RunFrame(0.02f);
            EXPECT_EQ(layerThere(), layer);
        }

        c.change(car, mount, part, holder);
        local.RunFrame(0.02f);
        EXPECT_EQ(topAt(c.expected), collider);
        EXPECT_EQ(collider->AttachedRigidbody(), c.onCar ? car.GetComponent<Rigidbody>() : nullptr);

        // What the check keeps follows the change: the next moves of the part, of the car and of its
        // layer are seen too.
        local.RunFrame(0.02f);
        part.GetTransform().SetPosition(part.GetTransform().Position() + Vector3{0, 0, 3});
        local.RunFrame(0.02f);
        const Vector3 moved = c.expected + Vector3{0, 0, 3};
        EXPECT_EQ(topAt(moved), collider);
        car.GetTransform().SetPosition({0, 0, -20});
        local.RunFrame(0.02f);
        EXPECT_EQ(topAt(c.onCar ? moved + Vector3{0, 0, -20} : moved), collider);
        part.SetLayer(kIgnoreRaycastLayer);
        local.RunFrame(0.02f);
        const Vector3 last = c.onCar ? moved + Vector3{0, 0, -20} : moved;
        EXPECT_EQ(topAt(last), nullptr);
        EXPECT_EQ(topAt(last, kAllLayers), collider);
        EXPECT_EQ(layerThere(), kIgnoreRaycastLayer);
        part.SetLayer(0); // back to the layer it had before: a change all the same
        local.RunFrame(0.02f);
        EXPECT_EQ(layerThere(), 0);
        local.DestroyAllObjects();
    }
}

// The step looks only below objects written since the last one: a mount put into a part's chain
// later is heard from too, a part written and destroyed in one frame is simply gone, and a frame that
// writes more objects than the world lists still reaches every collider.
TEST_F(SceneBodies, CollidersFollowNewChainsDestructionAndCrowdedFrames)
{
    GameObject& car = world.CreateObject("Car");
    car.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& part = MakeBox("Part", {0, 0, 0}, false, {0.5f, 1.0f, 0.5f}, &car);
    Step(3);
    auto topAt = [&](Vector3 at) -> const GameObject*
    {
        RaycastHit hit;
        if (!scene.Raycast(at + Vector3{0, 5, 0}, {0, -1, 0}, hit, 10.0f))
            return nullptr;
        EXPECT_NEAR(hit.point.y, at.y, 1e-4f);
        return hit.gameObject;
    };
    ASSERT_EQ(topAt({0, 0.5f, 0}), &part);

    GameObject& mount = world.CreateObject("Mount", &car); // made after the part entered physics
    part.SetParent(&mount, false);
    Step();
    mount.GetTransform().SetLocalPosition({3, 0, 0}); // only the new mount moves
    Step();
    EXPECT_EQ(topAt({3, 0.5f, 0}), &part);

    GameObject& spare = MakeBox("Spare", {0, 0, 0}, false, {0.5f, 1.0f, 0.5f}, &mount);
    Step();
    spare.GetTransform().SetLocalPosition({0, 0, 2});
    world.Destroy(&spare);
    Step(2);
    EXPECT_EQ(topAt({3, 0.5f, 2}), nullptr);

    // More written objects than the world lists: every collider is checked.
    std::vector<GameObject*> crowd;
    for (std::size_t i = 0; i < World::kWrittenCapacity + 1; ++i)
    {
        crowd.push_back(&world.CreateObject("Watched"));
        crowd.back()->WatchWrites();
    }
    Step();
    for (GameObject* o : crowd)
        o->GetTransform().SetLocalPosition({0, -50, 0});
    part.GetTransform().SetLocalPosition({0, 0, -4});
    Step();
    EXPECT_EQ(topAt({3, 0.5f, -4}), &part);
    part.GetTransform().SetLocalPosition({0, 0, 4}); // and the next frame takes the short way again
    Step();
    EXPECT_EQ(topAt({3, 0.5f, 4}), &part);
}

TEST_F(SceneBodies, LayerChangeTakesEffectForTheNextQuery)
{
    GameObject& wall = MakeBox("Wall", {0, 0, 5}, false, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall.SetLayer(kIgnoreRaycastLayer); // no step in between
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kAllLayers));
    wall.SetLayer(0);
    EXPECT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(SceneBodies, LayerChangeTakesEffectForTheNextStep)
{
    scene.IgnoreLayerCollision(0, 8);
    MakeGround(0);
    GameObject& box = MakeBox("Box", {0, 0.5f, 0}, true);
    Simulate(0.5f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.01f);
    box.SetLayer(8);
    Simulate(0.5f);
    EXPECT_LT(box.GetTransform().Position().y, 0.0f); // falls through the ground now
}

TEST_F(SceneBodies, SphereCapsuleAndOverlapReportComponents)
{
    GameObject& ball = world.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 0, 6});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    GameObject& pillar = world.CreateObject("Pillar");
    pillar.GetTransform().SetPosition({5, 0, 0});
    auto& capsule = pillar.AddComponent<CapsuleCollider>();
    capsule.SetHeight(4.0f);
    capsule.SetRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(scene.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject, &ball);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
    ASSERT_TRUE(scene.CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.25f, {1, 0, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider, &capsule);
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);
    std::vector<Collider*> found;
    scene.OverlapSphere({5, 2.2f, 0}, 0.5f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &capsule);
}

TEST_F(SceneBodies, DeactivatedBodyLeavesPhysicsAndComesBack)
{
    MakeGround();
    GameObject& box = MakeBox("Box", {0, 5, 0}, true);
    Simulate(0.3f);
    box.SetActive(false);
    const float held = box.GetTransform().Position().y;
    RaycastHit hit;
    EXPECT_FALSE(scene.Raycast({0, 10, 0}, {0, -1, 0}, hit, 8.0f)); // its collider is off too
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, held);
    box.SetActive(true);
    EXPECT_TRUE(scene.Raycast({0, 10, 0}, {0, -1, 0}, hit, 8.0f));
    Simulate(2.0f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.01f);
}

TEST_F(SceneBodies, KinematicMovePositionCarriesALoad)
{
    MakeGround();
    GameObject& platform = MakeBox("Platform", {0, 0.25f, 0}, true, {6, 0.5f, 6});
    auto* body = platform.GetComponent<Rigidbody>();
    body->SetKinematic(true);
    GameObject& load = MakeBox("Load", {0, 1.0f, 0}, true);
    Simulate(0.5f);
    for (int i = 0; i < 50; ++i)
    {
        body->MovePosition(platform.GetTransform().Position() + Vector3{0.02f, 0, 0}); // 1 m/s
        Step();
    }
    EXPECT_NEAR(platform.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->GetPointVelocity({2, 0.5f, 2}).x, 1.0f, 1e-3f);
    EXPECT_NEAR(load.GetTransform().Position().x, 1.0f, 0.1f);
}

TEST_F(SceneBodies, MeshColliderReplacedAtRunTime)
{
    GameObject& ground = world.CreateObject("Ground");
    auto& mesh = ground.AddComponent<MeshCollider>();
    RaycastHit hit;
    EXPECT_FALSE(scene.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f)); // no mesh yet: inert
    mesh.SetSharedMesh(CollisionMesh::Grid(10, 10, 4, 4, [](float, float) { return 0.0f; }));
    ASSERT_TRUE(scene.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    mesh.SetSharedMesh(CollisionMesh::Grid(10, 10, 4, 4, [](float, float) { return 1.0f; }));
    ASSERT_TRUE(scene.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(hit.collider, &mesh);
}

TEST_F(SceneBodies, CentreOfMassWriteKeepsThePoseOfObjectAndColliders)
{
    GameObject& car = MakeBox("Car", {1, 2, 3}, true, {2, 1, 4});
    car.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    auto* body = car.GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    Step();
    const Vector3 before = car.GetTransform().Position();
    const Bounds bounds = car.GetComponent<BoxCollider>()->GetBounds();
    body->SetCenterOfMass({0, -0.3f, 0.8f});
    Step();
    EXPECT_LT(Vector3::Distance(car.GetTransform().Position(), before), 1e-4f);
    EXPECT_LT(Vector3::Distance(car.GetComponent<BoxCollider>()->GetBounds().center, bounds.center), 1e-4f);
    EXPECT_LT(Vector3::Distance(body->CenterOfMass(), {0, -0.3f, 0.8f}), 1e-6f);
}

TEST(SceneLifetime, SceneGoingFirstLeavesComponentsInert)
{
    World world(std::make_unique<VirtualClock>());
    GameObject* box = nullptr;
    {
        PhysicsScene scene(world);
        box = &world.CreateObject("Box");
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>().SetVelocity({1, 0, 0});
    }
    world.RunFrame(0.02f);
    EXPECT_EQ(box->GetComponent<Rigidbody>()->Scene(), nullptr);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->GetBounds().extents, Vector3{});
    world.Destroy(box);
    world.RunFrame(0.02f);
}

} // namespace
} // namespace host::test
