// Ray, sphere and capsule casts and sphere overlaps: hits, masks, layer 2, triggers and ordering.

#include "PhysicsTestWorld.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace host::test
{
namespace
{

using Queries = PhysicsTestWorld;

// Selects the query shape, so one filter table can be run against each kind of cast.
enum class CastKind
{
    Ray,
    Sphere,
    Capsule,
};

// Casts from x = -10 along +x at height 0 through whatever stands at the origin.
bool Cast(const PhysicsWorld& world, CastKind kind, QueryHit& hit, const QueryFilter& filter)
{
    const Vector3 origin{-10.0f, 0.0f, 0.0f};
    const Vector3 direction{1.0f, 0.0f, 0.0f};
    switch (kind)
    {
    case CastKind::Ray:
        return world.Raycast(origin, direction, 20.0f, hit, filter);
    case CastKind::Sphere:
        return world.SphereCast(origin, 0.25f, direction, 20.0f, hit, filter);
    case CastKind::Capsule:
        // The capsule stands upright: its two sphere centres are 0.4 apart, across the direction
        // of travel. Its leading surface is therefore 0.25 ahead of the axis, as with the sphere,
        // and both share one expected distance.
        return world.CapsuleCast(origin + Vector3{0, -0.2f, 0}, origin + Vector3{0, 0.2f, 0}, 0.25f,
                                 direction, 20.0f, hit, filter);
    }
    return false;
}

// One row of the filter table: how the collider is made, how the world is set, what the query asks
// for and whether it should hit.
struct FilterCase
{
    const char* name;
    int layer;
    bool trigger;
    // World-wide trigger setting. It decides the result only when the collider is a trigger and
    // the filter says UseGlobal.
    bool globalHitsTriggers;
    QueryFilter filter;
    bool expectHit;
};

QueryFilter Filter(LayerMask mask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
{
    QueryFilter f;
    f.layerMask = mask;
    f.triggers = triggers;
    return f;
}

// The two rows with an explicit trigger choice set the global switch the opposite way, so they
// pass only if the filter overrides it. Trigger rows use every layer, which rules the mask out as
// the cause of a miss.
const FilterCase kFilterCases[] = {
    {"default layer, default mask", 0, false, true, Filter(kDefaultRaycastLayers), true},
    {"layer outside the mask", 5, false, true, Filter(~LayerBit(5)), false},
    {"layer inside the mask", 5, false, true, Filter(LayerBit(5)), true},
    {"ignore-raycast layer, default mask", kIgnoreRaycastLayer, false, true, Filter(kDefaultRaycastLayers),
     false},
    {"ignore-raycast layer, asked for", kIgnoreRaycastLayer, false, true, Filter(kAllLayers), true},
    {"trigger, ignored", 0, true, true, Filter(kAllLayers, QueryTriggerInteraction::Ignore), false},
    {"trigger, collide", 0, true, false, Filter(kAllLayers, QueryTriggerInteraction::Collide), true},
    {"trigger, global on", 0, true, true, Filter(kAllLayers), true},
    {"trigger, global off", 0, true, false, Filter(kAllLayers), false},
};

class CastFilters : public PhysicsTestWorld,
                    public ::testing::WithParamInterface<std::tuple<CastKind, FilterCase>>
{
};

// Runs once for each pairing of cast kind and table row, 3 x 9 = 27 tests, each with a single
// collider in the world.
TEST_P(CastFilters, MaskLayerTwoAndTriggersApplyToEveryCastKind)
{
    const auto& [kind, c] = GetParam();
    ColliderDef def;
    // One unit thick along the ray, which puts the struck face at x = -0.5. The 4 x 4 face is
    // larger than the capsule, so the contact is on the flat face and never on an edge.
    def.shape.size = {1, 4, 4};
    def.layer = c.layer;
    def.isTrigger = c.trigger;
    def.userData = 42;
    const ColliderId box = world.CreateCollider(def);
    world.SetQueriesHitTriggers(c.globalHitsTriggers);
    QueryHit hit;
    // Must stop the test on a mismatch, because the checks below read fields that mean something
    // only after a hit.
    ASSERT_EQ(Cast(world, kind, hit, c.filter), c.expectHit) << c.name;
    if (c.expectHit)
    {
        EXPECT_EQ(hit.collider, box);
        EXPECT_EQ(hit.colliderUserData, 42u);
        // The collider was made without a body, so the hit has to carry an empty body id.
        EXPECT_FALSE(hit.body);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.x, -0.5f, 1e-2f);
        // Distance is how far the shape's centre travels, not how far the contact point lies. The
        // ray goes from -10 to -0.5, which is 9.5; the sphere and capsule touch 0.25 earlier, at
        // 9.25.
        const float expectedDistance = kind == CastKind::Ray ? 9.5f : 9.25f;
        EXPECT_NEAR(hit.distance, expectedDistance, 2e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(All, CastFilters,
                         ::testing::Combine(::testing::Values(CastKind::Ray, CastKind::Sphere,
                                                              CastKind::Capsule),
                                            ::testing::ValuesIn(kFilterCases)));

TEST_F(Queries, LayerChangeTakesEffectForTheNextQuery)
{
    const ColliderId box = AddBox({}, {1, 4, 4});
    QueryHit hit;
    ASSERT_TRUE(Cast(world, CastKind::Ray, hit, {}));
    // No step is run between the change and the next cast, so the query has to see the new layer
    // at once.
    world.SetColliderLayer(box, kIgnoreRaycastLayer);
    EXPECT_FALSE(Cast(world, CastKind::Ray, hit, {}));
    world.SetColliderLayer(box, 0);
    EXPECT_TRUE(Cast(world, CastKind::Ray, hit, {}));
}

TEST_F(Queries, LayerResolverIsReadAtQueryTime)
{
    struct Resolver : LayerResolver
    {
        int layer = 0;
        // Answers for the collider tagged 7 alone; other user data gets -1.
        int LayerOf(std::uintptr_t userData) const override { return userData == 7 ? layer : -1; }
    } resolver;
    world.SetLayerResolver(&resolver);
    ColliderDef def;
    def.shape.size = {1, 4, 4};
    def.userData = 7;
    ASSERT_TRUE(world.CreateCollider(def));
    QueryHit hit;
    EXPECT_TRUE(Cast(world, CastKind::Sphere, hit, {}));
    // Only the resolver's own field changes and the world is not told. The miss that follows shows
    // the layer is asked for again by each query rather than stored at creation. The resolver
    // object must stay alive while casts use it.
    resolver.layer = kIgnoreRaycastLayer;
    EXPECT_FALSE(Cast(world, CastKind::Sphere, hit, {}));
}

TEST_F(Queries, RaycastAllReportsEachColliderOnceClosestFirst)
{
    // Created far to near, so creation order is not distance order. The middle one is a body's child.
    for (float x : {6.0f, -2.0f})
    {
        ColliderDef def;
        def.shape.size = {1, 1, 1};
        def.position = {x, 0, 0};
        ASSERT_TRUE(world.CreateCollider(def));
    }
    const BodyId body = AddBody({2, 0, 0});
    world.SetUseGravity(body, false);
    const ColliderId child = AddBox(body, {1, 1, 1});
    std::vector<QueryHit> hits(8);
    const int count = world.RaycastAll({-10, 0, 0}, {1, 0, 0}, 30.0f, hits);
    ASSERT_EQ(count, 3);
    // Each distance runs from x = -10 to a near face: -2.5 gives 7.5, 1.5 gives 11.5 and 5.5 gives
    // 15.5.
    EXPECT_NEAR(hits[0].distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 11.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 15.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider, child);
    EXPECT_EQ(hits[1].body, body);
    // A short buffer keeps the closest hits.
    std::vector<QueryHit> two(2);
    // The vector's size is the capacity, and the result counts the hits written, not the three
    // that exist along the ray.
    ASSERT_EQ(world.RaycastAll({-10, 0, 0}, {1, 0, 0}, 30.0f, two), 2);
    EXPECT_NEAR(two[0].distance, 7.5f, 1e-3f);
    EXPECT_NEAR(two[1].distance, 11.5f, 1e-3f);
    // A triangle mesh counts once even though the ray crosses two of its faces' triangles.
    auto mesh = CollisionMesh::Grid(4.0f, 4.0f, 4, 4, [](float, float) { return 0.0f; });
    ColliderDef ground;
    ground.shape.type = ColliderShape::TriangleMesh;
    ground.shape.mesh = mesh;
    ground.position = {20, 0, 0};
    ground.rotation = Quaternion::Euler(0, 0, 90); // a vertical sheet across the ray
    ASSERT_TRUE(world.CreateCollider(ground));
    // The ray is lengthened to 40 because the sheet at x = 20 lies exactly 30 away. The three
    // boxes plus the sheet make four hits.
    EXPECT_EQ(world.RaycastAll({-10, 0, 0}, {1, 0, 0}, 40.0f, hits), 4);
    EXPECT_NEAR(hits[3].distance, 30.0f, 1e-3f);
}

TEST_F(Queries, CompoundChildrenAreFilteredOneByOne)
{
    const BodyId body = AddBody({});
    world.SetUseGravity(body, false);
    // The hidden child stands nearer to the ray's start than the seen one, so the cast must pass
    // through it rather than give up on the whole body.
    const ColliderId hidden = AddBox(body, {1, 1, 1}, {-2, 0, 0}, kIgnoreRaycastLayer);
    const ColliderId seen = AddBox(body, {1, 1, 1}, {2, 0, 0}, 0);
    QueryHit hit;
    ASSERT_TRUE(world.Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, hit));
    EXPECT_EQ(hit.collider, seen);
    QueryFilter own;
    // Ignoring the body drops both children, and nothing else is in the world to hit.
    own.ignoreBody = body;
    EXPECT_FALSE(world.Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, hit, own));
    // With all layers asked for, the nearer child wins, which shows that the first cast skipped it
    // because of its layer.
    ASSERT_TRUE(world.Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, hit, Filter(kAllLayers)));
    EXPECT_EQ(hit.collider, hidden);
}

// Hits of a cast that sees every body, without those of `body`, in the order found.
std::vector<QueryHit> WithoutBody(const std::vector<QueryHit>& hits, int count, BodyId body)
{
    std::vector<QueryHit> kept;
    // Bounded by count, not by the vector's size: the buffer is larger than the result, and
    // entries past count are not hits of this cast.
    for (int i = 0; i < count; ++i)
        if (hits[static_cast<std::size_t>(i)].body != body)
            kept.push_back(hits[static_cast<std::size_t>(i)]);
    return kept;
}

void ExpectSameHits(const std::vector<QueryHit>& expected, const std::vector<QueryHit>& actual, int count)
{
    // Checks the length before the loop indexes actual. A failed ASSERT leaves only this helper;
    // the calling test carries on.
    ASSERT_EQ(static_cast<int>(expected.size()), count);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].collider, expected[i].collider) << "hit " << i;
        EXPECT_EQ(actual[i].distance, expected[i].distance) << "hit " << i; // to the bit
        EXPECT_EQ(actual[i].point, expected[i].point) << "hit " << i;
        EXPECT_EQ(actual[i].normal, expected[i].normal) << "hit " << i;
    }
}

TEST_F(Queries, ACastPastABodyFindsWhatTheFullCastFindsInTheSameOrder)
{
    // A crowd on the ground: single boxes and two-box bodies that fall asleep or are kept moving (the
    // broad phase keeps sleeping and moving things apart), and twins standing in the very same place,
    // kinematic and static: their hits come at equal distances, in the order the walk finds them. The
    // later kinematic twins are deeper boxes, made after the others, so they land elsewhere in the tree.
    AddGround();
    // Holds every body, twins included, since each is later the one to be ignored. Static boxes
    // have no body and are not listed.
    std::vector<BodyId> bodies;
    std::vector<Vector3> twins;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
        {
            const Vector3 at{static_cast<float>(i) * 1.4f - 4.0f, 0.6f, static_cast<float>(j) * 1.4f - 4.0f};
            // Spreads four kinds over the grid: 0 is a single box, 1 a two-box body, 2 a kinematic
            // box and 3 a pair of static boxes. For example i = 1, j = 1 gives 3, and i = 2, j = 0
            // gives 2.
            const int kind = (i + 2 * j) % 4;
            if (kind == 3)
            {
                AddBox({}, {1.0f, 1.0f, 1.0f}, at);
                AddBox({}, {1.0f, 1.0f, 1.0f}, at);
                continue;
            }
            const BodyId body = AddBody(at, 1.0f, kind == 2);
            AddBox(body, {1.0f, 1.0f, 1.0f});
            // Centred 0.7 up with a half height of 0.2, the second box spans 0.5 to 0.9 and so
            // rests flush on the first one's top.
            if (kind == 1)
                AddBox(body, {0.6f, 0.4f, 0.6f}, {0.0f, 0.7f, 0.0f});
            if (kind == 2)
                twins.push_back(at);
            bodies.push_back(body);
        }
    for (auto at = twins.rbegin(); at != twins.rend(); ++at)
    {
        const BodyId twin = AddBody(*at, 1.0f, true);
        // Deeper in y and z but still 1.0 along x, so its x faces coincide with those of the
        // earlier twin and rays along x reach both at the same distance.
        AddBox(twin, {1.0f, 1.25f, 1.25f});
        bodies.push_back(twin);
    }
    Simulate(3.0f);
    // Pushes every third body upwards, so that part of the crowd is moving while the rest has had
    // three seconds to settle.
    for (std::size_t k = 0; k < bodies.size(); k += 3)
        world.AddForce(bodies[k], {0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);
    world.Step(kStep);
    int asleep = 0;
    for (BodyId body : bodies)
        asleep += world.IsSleeping(body) ? 1 : 0;
    // These two checks make sure the crowd really is mixed; with all bodies asleep or all awake,
    // the comparison would cover only one of the states.
    ASSERT_GT(asleep, 0);
    ASSERT_LT(asleep, static_cast<int>(bodies.size()));

    const Vector3 directions[] = {{0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {-0.6f, -0.1f, 0.74f}, {0, 0.1f, -1},
                                  {0.5f, 0.2f, 0.5f}};
    // The capacity must exceed the hits on any one ray. A full buffer would lose far hits, and
    // since the unfiltered cast also spends slots on the ignored body, the two lists would then
    // differ.
    std::vector<QueryHit> all(64);
    std::vector<QueryHit> past(64);
    int ties = 0;
    for (BodyId body : bodies)
        for (const Vector3& raw : directions)
        {
            const Vector3 direction = raw.Normalized();
            // Starts inside the body's own box, slightly off its centre, as a ray cast from within
            // a vehicle would.
            const Vector3 origin = world.BodyPose(body).position + Vector3{0.1f, 0.05f, -0.15f};
            const float distance = 9.0f;
            const int allCount = world.RaycastAll(origin, direction, distance, all);
            const std::vector<QueryHit> expected = WithoutBody(all, allCount, body);
            // Hits are sorted by distance, so equal ones are neighbours and comparing each with
            // the one before it finds the ties.
            for (std::size_t t = 1; t < expected.size(); ++t)
                ties += expected[t].distance == expected[t - 1].distance ? 1 : 0;
            QueryFilter filter;
            filter.ignoreBody = body;
            const int count = world.RaycastAll(origin, direction, distance, past, filter);
            ExpectSameHits(expected, past, count);
            QueryHit closest;
            // The closest-hit query must agree with the list, even on a tie: it has to return the
            // same collider that the list puts first.
            ASSERT_EQ(world.Raycast(origin, direction, distance, closest, filter), !expected.empty());
            if (!expected.empty())
            {
                EXPECT_EQ(closest.collider, expected.front().collider);
                EXPECT_EQ(closest.distance, expected.front().distance);
            }
        }
    // Without enough ties the order check would prove little, as distinct distances already fix
    // the order.
    EXPECT_GT(ties, 20) << "the rays should cross twins";
}

TEST_F(Queries, SweepsIgnoreWhatTheyStartInAndRespectTheDistance)
{
    ColliderDef def;
    def.shape.size = {1, 1, 1};
    ASSERT_TRUE(world.CreateCollider(def));
    QueryHit hit;
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, 5.0f, hit));   // starts inside
    // Contact comes after 10 - 0.5 - 0.2 = 9.3, so a sweep of 9.0 falls short and one of 9.5
    // reaches the box.
    EXPECT_FALSE(world.SphereCast({-10, 0, 0}, 0.2f, {1, 0, 0}, 9.0f, hit)); // stops short
    EXPECT_TRUE(world.SphereCast({-10, 0, 0}, 0.2f, {1, 0, 0}, 9.5f, hit));
    // A sphere passing beside the box grazes it only within its radius.
    EXPECT_FALSE(world.SphereCast({-10, 0.8f, 0}, 0.2f, {1, 0, 0}, 20.0f, hit));
    // The box's top is at 0.5. At height 0.8 the sphere's lowest point is 0.6 and clears it; at
    // 0.65 it is 0.45 and touches.
    EXPECT_TRUE(world.SphereCast({-10, 0.65f, 0}, 0.2f, {1, 0, 0}, 20.0f, hit));
    // Bad input finds nothing.
    EXPECT_FALSE(world.Raycast({-10, 0, 0}, {0, 0, 0}, 20.0f, hit));
    EXPECT_FALSE(world.Raycast({-10, 0, 0}, {1, 0, 0}, -1.0f, hit));
}

TEST_F(Queries, OverlapSphereFindsTouchingColliders)
{
    // Spans x from 0.7 to 1.7, so it reaches into the unit sphere although its centre lies
    // outside. The next box begins at 4.5 and stays out.
    const ColliderId near = AddBox({}, {1, 1, 1}, {1.2f, 0, 0});
    AddBox({}, {1, 1, 1}, {5, 0, 0});
    const ColliderId trigger = AddSphere({}, 0.5f, {-1, 0, 0}, 0, true);
    std::vector<ColliderId> found(4);
    const int count =
        world.OverlapSphere({}, 1.0f, found, Filter(kAllLayers, QueryTriggerInteraction::Collide));
    ASSERT_EQ(count, 2);
    // Either order is accepted, as overlaps have no distance to sort by.
    EXPECT_TRUE((found[0] == near && found[1] == trigger) || (found[0] == trigger && found[1] == near));
    EXPECT_EQ(world.OverlapSphere({}, 1.0f, found, Filter(kAllLayers, QueryTriggerInteraction::Ignore)), 1);
}

// A unit box hull on a body (refittable or not), at the origin.
ColliderId AddHull(PhysicsWorld& world, BodyId body, bool refittable)
{
    const int cells[3] = {2, 2, 2};
    std::shared_ptr<CollisionMesh> mesh = CollisionMesh::Box({}, {1, 1, 1}, cells);
    // Set before the collider is created, so the hull is built from a mesh that already carries
    // the flag.
    mesh->refittable = refittable;
    ColliderDef def;
    def.body = body;
    def.shape.type = ColliderShape::ConvexMesh;
    def.shape.mesh = mesh;
    return world.CreateCollider(def);
}

TEST_F(Queries, ARefittedHullAnswersCastsAtItsNewSurfaceAndOnlyRefittableHullsRefit)
{
    const BodyId body = AddBody({});
    world.SetUseGravity(body, false);
    const ColliderId hull = AddHull(world, body, true);
    QueryHit hit;
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);

    // Every point of the top face raised by 0.3 m, as a dent from below would push it.
    const int cells[3] = {2, 2, 2};
    // Built with the same size and cell counts as in AddHull, because a refit needs the same
    // number of points in the same order.
    std::vector<Vector3> points = CollisionMesh::Box({}, {1, 1, 1}, cells)->vertices;
    // The threshold picks only the points at y = 0.5 and lifts them to 0.8; the middle and bottom
    // layers stay put.
    for (Vector3& p : points)
        if (p.y > 0.49f)
            p.y += 0.3f;
    ASSERT_TRUE(world.RefitConvexMesh(hull, points));
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.8f, 0.05f);
    ASSERT_TRUE(world.Raycast({0.2f, 10, 0.2f}, {0, -1, 0}, 20.0f, hit)) << "the body's box followed the hull";

    // A wrong count, a point that is not finite or a hull that keeps no point order: refused, unchanged.
    points.pop_back();
    EXPECT_FALSE(world.RefitConvexMesh(hull, points));
    // Restores the right count, so the NaN is the only reason left to refuse.
    points.push_back({0, std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_FALSE(world.RefitConvexMesh(hull, points));
    // The top is still at 0.8, so neither refused call altered the hull.
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.8f, 0.05f);
    const ColliderId plain = AddHull(world, AddBody({5, 0, 0}), false);
    // The points are valid and match in number, which leaves the mesh's flag as the reason for the
    // refusal.
    EXPECT_FALSE(world.RefitConvexMesh(plain, CollisionMesh::Box({}, {1, 1, 1}, cells)->vertices));
}

} // namespace
} // namespace host::test
