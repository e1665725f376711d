// Definition validation, generational ids and capacities of the physics server.

#include "PhysicsTestWorld.h"

#include "host/core/math/Mathf.h"

#include <functional>
#include <memory>
#include <vector>

namespace host::test
{
namespace
{

using Defs = PhysicsTestWorld;

// One row of the refusal table: a definition with a single fault, and a readable name that also
// becomes the test's name.
struct RefusalCase
{
    const char* name;
    std::function<bool(PhysicsWorld&)> create; // true when an id came back
};

const float kNaN = std::nanf("");

// Fields a row does not set keep their defaults or are given valid values, so a refusal can be
// traced to the one fault its name describes. A new row should keep to that, and its creation
// attempt must log exactly one error.
const RefusalCase kRefusals[] = {
    {"body with zero mass",
     [](PhysicsWorld& w)
     {
         BodyDef d;
         d.mass = 0;
         return bool(w.CreateBody(d));
     }},
    {"body with NaN position",
     [](PhysicsWorld& w)
     {
         BodyDef d;
         // NaN compares false with any number, so a check such as "less than the minimum" would
         // let it through; it needs a row of its own.
         d.position.x = kNaN;
         return bool(w.CreateBody(d));
     }},
    {"body with a long quaternion",
     [](PhysicsWorld& w)
     {
         BodyDef d;
         // Length 2 where a rotation needs a unit quaternion.
         d.rotation = {0, 0, 0, 2};
         return bool(w.CreateBody(d));
     }},
    {"body with negative drag",
     [](PhysicsWorld& w)
     {
         BodyDef d;
         d.drag = -1;
         return bool(w.CreateBody(d));
     }},
    {"sphere with negative radius",
     [](PhysicsWorld& w)
     {
         ColliderDef d;
         d.shape.type = ColliderShape::Sphere;
         d.shape.radius = -1;
         return bool(w.CreateCollider(d));
     }},
    {"box with infinite size",
     [](PhysicsWorld& w)
     {
         ColliderDef d;
         // Just one component is infinite, so the check has to look at the components separately.
         // The shape type stays at its default.
         d.shape.size.y = Mathf::Infinity;
         return bool(w.CreateCollider(d));
     }},
    {"collider on layer 32",
     [](PhysicsWorld& w)
     {
         ColliderDef d;
         // Valid layers run from 0 to 31, so this is the first one past the end.
         d.layer = 32;
         return bool(w.CreateCollider(d));
     }},
    {"mesh collider without mesh",
     [](PhysicsWorld& w)
     {
         ColliderDef d;
         d.shape.type = ColliderShape::TriangleMesh;
         return bool(w.CreateCollider(d));
     }},
    {"mesh with an index out of range",
     [](PhysicsWorld& w)
     {
         ColliderDef d;
         d.shape.type = ColliderShape::ConvexMesh;
         auto mesh = std::make_shared<CollisionMesh>();
         mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
         // Three vertices allow indices 0 to 2; 3 is one past the end.
         mesh->indices = {0, 1, 3};
         d.shape.mesh = mesh;
         return bool(w.CreateCollider(d));
     }},
    {"collider on a missing body",
     [](PhysicsWorld& w)
     {
         ColliderDef d;
         // An empty body id would make a static collider, so the row uses a filled-in id that this
         // world has not issued.
         d.body = BodyId{77, 1};
         return bool(w.CreateCollider(d));
     }},
    {"wheel without body",
     [](PhysicsWorld& w)
     {
         // The body is left empty on purpose: a plain collider may be static, but a wheel needs a
         // body to carry it.
         WheelColliderDef d;
         return bool(w.CreateWheel(d));
     }},
    {"wheel with zero radius",
     [](PhysicsWorld& w)
     {
         WheelColliderDef d;
         // A real body comes first so that the radius is the sole fault. Its creation must log
         // nothing, or the count of one error would be off.
         d.body = w.CreateBody({});
         d.radius = 0;
         return bool(w.CreateWheel(d));
     }},
    {"wheel with negative brake",
     [](PhysicsWorld& w)
     {
         WheelColliderDef d;
         d.body = w.CreateBody({});
         d.brakeTorque = -1;
         return bool(w.CreateWheel(d));
     }},
    {"hinge with zero axis",
     [](PhysicsWorld& w)
     {
         JointDef d;
         d.type = JointType::Hinge;
         d.body = w.CreateBody({});
         // A zero vector has no direction, so it cannot be normalised into a hinge axis.
         d.axis = {};
         return bool(w.CreateJoint(d));
     }},
    {"joint to itself",
     [](PhysicsWorld& w)
     {
         JointDef d;
         d.body = w.CreateBody({});
         // Both ends name the same valid body, so looking up the ids is not enough to catch this.
         d.connectedBody = d.body;
         return bool(w.CreateJoint(d));
     }},
};

// Uses WithParamInterface because TestWithParam is itself a Test, and PhysicsTestWorld already
// brings that base in.
class Refusals : public PhysicsTestWorld, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(Refusals, BadDefinitionGivesAnInvalidIdAndALogLine)
{
    LogCapture log;
    EXPECT_FALSE(GetParam().create(world)) << GetParam().name;
    // Exactly one: a silent refusal fails, and so does one reported twice.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique after the replacement: "body with zero mass"
                             // becomes "body_with_zero_mass". The cast matters because isalnum is
                             // undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(Defs, StaleIdsReadEmptyAndWritesAreIgnored)
{
    const BodyId body = AddBoxBody({0, 3, 0}, {1, 1, 1}, 5.0f);
    const ColliderId collider = AddBox({}, {1, 1, 1});
    world.DestroyBody(body);
    world.DestroyCollider(collider);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_FALSE(world.IsValid(collider));
    EXPECT_EQ(world.Mass(body), 0.0f);
    EXPECT_EQ(world.BodyPose(body).position, Vector3{});
    // Neither write may crash or land on another object; the layer afterwards reads 0, not 4.
    world.AddForce(body, {1, 2, 3});
    world.SetColliderLayer(collider, 4);
    EXPECT_EQ(world.ColliderLayer(collider), 0);

    // The slot is reused with a new generation: the old id still reads empty.
    const BodyId again = AddBoxBody({0, 3, 0}, {1, 1, 1}, 2.0f);
    // Equal indices prove that the slot was reused, so the generation is all that tells the old id
    // from the new one.
    EXPECT_EQ(again.index, body.index);
    EXPECT_NE(again.generation, body.generation);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_FLOAT_EQ(world.Mass(again), 2.0f);
    EXPECT_FALSE(world.IsValid(BodyId{}));
}

TEST_F(Defs, DestroyingABodyLeavesItsCollidersStaticInPlace)
{
    const BodyId body = AddBody({3, 2, 1});
    const ColliderId box = AddBox(body, {1, 1, 1}, {0, 1, 0});
    world.DestroyBody(body);
    ASSERT_TRUE(world.IsValid(box));
    EXPECT_FALSE(world.ColliderBody(box));
    // The body's position (3, 2, 1) plus the local offset (0, 1, 0) gives (3, 3, 1): the local
    // pose has to be turned into a world pose when the body goes.
    EXPECT_LT(Vector3::Distance(world.ColliderBounds(box).center, {3, 3, 1}), 1e-5f);
    QueryHit hit;
    // The collider is also still found by queries, not merely still readable through its id.
    EXPECT_TRUE(world.Raycast({3, 10, 1}, {0, -1, 0}, 20.0f, hit));
}

TEST_F(Defs, CapacityIsFixedAtConstruction)
{
    PhysicsWorldSettings settings;
    settings.maxBodies = 2;
    PhysicsWorld small(settings);
    EXPECT_TRUE(small.CreateBody({}));
    EXPECT_TRUE(small.CreateBody({}));
    LogCapture log;
    EXPECT_FALSE(small.CreateBody({}));
    EXPECT_TRUE(log.ContainsSubstring("capacity"));
}

// Tables grow past their first chunk of slots, and a configured limit refuses with an error that
// names the limit and the setting to raise.
TEST_F(Defs, TablesGrowToTheirLimitAndRefuseLoudlyBeyond)
{
    PhysicsWorldSettings settings;
    // The third chunk begins at slot 512, so both 700 bodies and 600 wheels reach into it.
    settings.maxBodies = 700; // past two chunks of 256
    settings.maxWheels = 600;
    PhysicsWorld crowd(settings);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 700; ++i)
        bodies.push_back(crowd.CreateBody({}));
    for (const BodyId& body : bodies)
        ASSERT_TRUE(crowd.IsValid(body));
    // Capturing starts after the bodies are made, so the messages found below come from the
    // refusals and the wheels.
    LogCapture log;
    EXPECT_FALSE(crowd.CreateBody({}));
    EXPECT_TRUE(log.ContainsSubstring("limit of 700 bodies"));
    EXPECT_TRUE(log.ContainsSubstring("PhysicsWorldSettings::maxBodies"));

    WheelColliderDef wheel;
    for (int i = 0; i < 600; ++i)
    {
        // One wheel for each of the first 600 bodies.
        wheel.body = bodies[static_cast<std::size_t>(i)];
        ASSERT_TRUE(crowd.CreateWheel(wheel)) << "wheel " << i;
    }
    // The last body is valid and carries no wheel yet, so the wheel limit is what remains to
    // refuse this one.
    wheel.body = bodies.back();
    EXPECT_FALSE(crowd.CreateWheel(wheel));
    EXPECT_TRUE(log.ContainsSubstring("limit of 600 wheel colliders"));
    EXPECT_TRUE(log.ContainsSubstring("PhysicsWorldSettings::maxWheels"));
    // Slots made in later chunks stay where they are: the first bodies still read back.
    EXPECT_TRUE(crowd.IsValid(bodies.front()));
    // Steps once with the tables this full; nothing is expected beyond getting through it.
    crowd.Step(0.02f);
}

TEST_F(Defs, StepRefusesABadDelta)
{
    LogCapture log;
    world.Step(0.0f);
    world.Step(std::nanf(""));
    // A refused step must not be counted, or code that follows the step count would see time pass.
    EXPECT_EQ(world.StepCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(Defs, APoseRefusedEveryStepLogsAHandfulOfLinesNotOnePerStep)
{
    const BodyId body = world.CreateBody({});
    ASSERT_TRUE(body);
    LogCapture log;
    for (int step = 0; step < 20000; ++step)
    {
        // Refused for its NaN on each pass, while the body stays valid and the world goes on
        // stepping.
        world.SetBodyPose(body, {kNaN, 0.0f, 0.0f}, Quaternion::Identity());
        world.Step(1.0f / 60.0f);
    }
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    // At most 6 lines for 20000 refused writes, so the log stays readable when a caller repeats
    // its mistake each step.
    EXPECT_LE(log.Count(LogLevel::Error), 3 + 3) << "the first three, then one at each power of ten";
    EXPECT_TRUE(log.ContainsSubstring("times so far)"));
}

TEST_F(Defs, ColliderMovesBetweenBodiesAndStatic)
{
    const BodyId a = AddBody({0, 10, 0}, 1.0f);
    const BodyId b = AddBody({5, 10, 0}, 3.0f);
    world.SetGravity({});
    const ColliderId box = AddBox(a, {2, 2, 2});
    // A solid box has m * (h² + d²) / 12 about x: 1 * (4 + 4) / 12, about 0.667.
    EXPECT_NEAR(world.InertiaTensor(a).x, 1.0f * 8 / 12, 1e-4f);
    // The pose is relative to the new body, so the box now sits 1 m along b's x axis and takes the
    // centre of mass there with it.
    world.AttachCollider(box, b, {1, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(world.ColliderBody(box), b);
    EXPECT_NEAR(world.CenterOfMass(b).x, 1.0f, 1e-5f);
    // 3 * 8 / 12 = 2. The offset runs along x and therefore adds nothing to the inertia about x.
    EXPECT_NEAR(world.InertiaTensor(b).x, 3.0f * 8 / 12, 1e-4f);
    EXPECT_NEAR(world.InertiaTensor(a).x, 1.0f, 1e-5f); // no colliders left: unit inertia
    // Without a body the same arguments are a world pose: the box goes to the origin instead of
    // staying near b at (5, 10, 0).
    world.AttachCollider(box, {}, {0, 0, 0}, Quaternion::Identity());
    EXPECT_FALSE(world.ColliderBody(box));
    EXPECT_LT(Vector3::Distance(world.ColliderBounds(box).center, {}), 1e-5f);
}

TEST_F(Defs, MeshShapesCanBeReplaced)
{
    // The damage of a car body replaces its collision mesh at run time.
    auto mesh = std::make_shared<CollisionMesh>();
    // The eight corners of a cube from -1 to 1, which gives the half extent of 1 expected below.
    mesh->vertices = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                      {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    mesh->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
    const BodyId body = AddBody({});
    ColliderDef def;
    def.body = body;
    def.shape.type = ColliderShape::ConvexMesh;
    def.shape.mesh = mesh;
    const ColliderId hull = world.CreateCollider(def);
    ASSERT_TRUE(world.IsValid(hull));
    EXPECT_NEAR(world.ColliderBounds(hull).extents.x, 1.0f, 0.05f);
    // A copy, because the hull was made from the first mesh; changing those vertices in place
    // would alter data the collider was given.
    auto dented = std::make_shared<CollisionMesh>(*mesh);
    for (Vector3& v : dented->vertices)
        v.x *= 0.5f;
    def.shape.mesh = dented;
    // The id stays the same across the replacement, so holders of it need no update.
    ASSERT_TRUE(world.SetColliderShape(hull, def.shape));
    EXPECT_NEAR(world.ColliderBounds(hull).extents.x, 0.5f, 0.05f);
}

// Primitive shapes of every world share one packed store: made, destroyed and reshaped in any order,
// across worlds, each keeps its own size and its neighbours theirs.
TEST_F(Defs, PrimitiveShapesKeepTheirSizeThroughAnyOrderOfMakingAndDestroying)
{
    // Whatever the kind, size is half the height: a box is 2 * size tall, a sphere has radius
    // size, a capsule has height 2 * size. Centred at y = 0, the top therefore lies at y = size,
    // and one downward ray can check all three.
    auto make = [](PhysicsWorld& w, int kind, float x, float size)
    {
        ColliderDef def;
        def.position = {x, 0.0f, 0.0f};
        def.shape.type = kind == 0 ? ColliderShape::Box : kind == 1 ? ColliderShape::Sphere : ColliderShape::Capsule;
        def.shape.size = {1.0f, 2.0f * size, 1.0f};
        def.shape.radius = kind == 1 ? size : 0.25f;
        def.shape.height = 2.0f * size; // capsule along y
        return w.CreateCollider(def);
    };
    auto topAt = [](const PhysicsWorld& w, float x)
    {
        QueryHit hit;
        // A miss gives -100, far from any expected top, so a lost shape fails the comparison.
        return w.Raycast({x, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit) ? hit.point.y : -100.0f;
    };
    // Held by pointer so that this world can be destroyed in the middle of the test.
    auto other = std::make_unique<PhysicsWorld>();
    std::vector<ColliderId> ids;
    std::vector<ColliderId> others;
    for (int i = 0; i < 30; ++i)
    {
        // Shapes stand 3 m apart, so a ray down through one misses its neighbours, even next to
        // the later sphere of radius 2. Sizes grow by 0.01: number 7 is a sphere with its top at
        // 0.57.
        ids.push_back(make(world, i % 3, 3.0f * static_cast<float>(i), 0.5f + 0.01f * static_cast<float>(i)));
        others.push_back(make(*other, i % 3, 0.0f, 1.0f)); // interleaved with the first world's
    }
    for (int i = 0; i < 30; i += 2)
        world.DestroyCollider(ids[static_cast<std::size_t>(i)]);
    other.reset(); // a whole world's shapes go at once
    // The kind shifts by one: number 4 was a sphere of 0.54 and comes back as a capsule with its
    // top at 1.
    for (int i = 0; i < 30; i += 2) // the freed places, taken by shapes of another kind and size
        ids[static_cast<std::size_t>(i)] = make(world, (i + 1) % 3, 3.0f * static_cast<float>(i), 1.0f);
    ColliderShapeDesc bigger;
    bigger.type = ColliderShape::Sphere;
    bigger.radius = 2.0f;
    // Number 5 is odd and so survived the destruction; it turns from a capsule with its top at
    // 0.55 into a sphere of radius 2 under the same id.
    ASSERT_TRUE(world.SetColliderShape(ids[5], bigger));
    for (int i = 0; i < 30; ++i)
    {
        SCOPED_TRACE(i);
        // The reshaped one is 2, the remade even ones are 1, and the untouched odd ones keep their
        // first size, such as 0.57 for number 7.
        const float expected = i == 5 ? 2.0f : i % 2 == 0 ? 1.0f : 0.5f + 0.01f * static_cast<float>(i);
        EXPECT_NEAR(topAt(world, 3.0f * static_cast<float>(i)), expected, 1e-3f);
    }
}

} // namespace
} // namespace host::test
