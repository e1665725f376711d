// Collision begin/stay/end and trigger enter/exit events of the physics server.

#include "PhysicsTestWorld.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace host::test
{
namespace
{

// Records the events of each step as short strings ("begin 3-5", "enter 7-2").
class ContactEvents : public PhysicsTestWorld
{
protected:
    // Steps once and lists contact events before trigger events, each in the order the world gives
    // them. Comparisons with a whole list therefore depend on that order, and tests where several
    // pairs start at once sort first.
    std::vector<std::string> StepAndRecord()
    {
        world.Step(kStep);
        std::vector<std::string> out;
        for (const ContactEvent& e : world.ContactEvents())
        {
            const char* type = e.type == ContactEventType::Begin  ? "begin"
                               : e.type == ContactEventType::Stay ? "stay"
                                                                  : "end";
            // A and B are written as reported, not sorted. Pair() puts the lower index first, so a
            // match also requires the world to report the lower index as A.
            out.push_back(std::string(type) + " " + std::to_string(e.colliderA.index) + "-" +
                          std::to_string(e.colliderB.index));
        }
        for (const TriggerEvent& e : world.TriggerEvents())
            out.push_back(std::string(e.type == TriggerEventType::Enter ? "enter " : "exit ") +
                          std::to_string(e.trigger.index) + "-" + std::to_string(e.other.index));
        return out;
    }

    std::string Pair(const char* type, ColliderId a, ColliderId b)
    {
        const ColliderId lo = a.index < b.index ? a : b;
        const ColliderId hi = a.index < b.index ? b : a;
        return std::string(type) + " " + std::to_string(lo.index) + "-" + std::to_string(hi.index);
    }
    // The trigger comes first whatever the indices are, because the two sides of a trigger event
    // have different roles.
    static std::string Trigger(const char* type, ColliderId trigger, ColliderId other)
    {
        return std::string(type) + " " + std::to_string(trigger.index) + "-" + std::to_string(other.index);
    }

    // Steps until something happens (at most seconds), returning the first non-empty record.
    std::vector<std::string> StepUntilEvents(float seconds)
    {
        // Stops right after the step that had events, so the world's own event lists still belong
        // to that step when the caller reads them. Running out of time gives an empty list, which
        // fails the caller's check.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
            if (auto events = StepAndRecord(); !events.empty())
                return events;
        return {};
    }
};

TEST_F(ContactEvents, BeginStayEndSequence)
{
    const ColliderId ground = AddGround();
    const BodyId body = AddBody({0, 2.0f, 0});
    const ColliderId box = AddBox(body, {1, 1, 1});
    // The box's underside starts 1.5 m above the ground, a fall of about 0.55 s, well inside the 2
    // s allowed.
    EXPECT_EQ(StepUntilEvents(2.0f), std::vector<std::string>{Pair("begin", ground, box)});
    EXPECT_EQ(StepAndRecord(), std::vector<std::string>{Pair("stay", ground, box)});
    // The move opens a wide gap, so the next step must report one end and the step after it
    // nothing.
    world.SetBodyPose(body, {0, 5, 0}, Quaternion::Identity());
    world.SetLinearVelocity(body, {});
    EXPECT_EQ(StepAndRecord(), std::vector<std::string>{Pair("end", ground, box)});
    EXPECT_TRUE(StepAndRecord().empty());
}

TEST_F(ContactEvents, BeginReportsApproachVelocityPointsAndNormal)
{
    const ColliderId ground = AddGround();
    // The underside starts 0.1 m up and meets the ground after about 0.02 s at 5 m/s. Gravity adds
    // only about 0.2 m/s by then, which the 0.25 tolerance below takes in.
    const BodyId body = AddBody({0, 0.6f, 0});
    const ColliderId box = AddBox(body, {1, 1, 1});
    world.SetLinearVelocity(body, {0, -5, 0});
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_FALSE(StepUntilEvents(0.5f).empty());
    const ContactEvent& e = world.ContactEvents()[0];
    ASSERT_EQ(e.type, ContactEventType::Begin);
    EXPECT_GE(e.pointCount, 3u);
    // Seen from A; work out which side the box is.
    const bool boxIsA = e.colliderA == box;
    EXPECT_EQ(boxIsA ? e.colliderB : e.colliderA, ground);
    EXPECT_EQ(boxIsA ? e.bodyA : e.bodyB, body);
    // Turns quantities seen from A into ones that point up towards the box. If the ground is A, B
    // minus A is about -5, and times -1 that gives the expected 5.
    const float towardsBox = boxIsA ? 1.0f : -1.0f;
    // Velocity of B minus A before the step: the ground rising at 5 m/s towards the box.
    EXPECT_NEAR(e.relativeVelocity.y * towardsBox, 5.0f, 0.25f);
    for (std::uint32_t i = 0; i < e.pointCount; ++i)
    {
        // The points of all events share one list; an event owns the run of pointCount entries
        // that starts at firstPoint.
        const ContactPointData& p = world.ContactPoints()[e.firstPoint + i];
        EXPECT_NEAR(p.normal.y * towardsBox, 1.0f, 1e-3f); // from B towards A
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }
    // The impulse is the one acting on A: up when the box is A, down when the ground is.
    EXPECT_GT(e.impulse.y * towardsBox, 0.0f);
}

TEST_F(ContactEvents, CollidersOfOneBodyArePairedSeparately)
{
    const ColliderId ground = AddGround();
    const BodyId body = AddBody({0, 1.0f, 0});
    const ColliderId left = AddBox(body, {1, 1, 1}, {-2, 0, 0});
    const ColliderId right = AddBox(body, {1, 1, 1}, {2, 0, 0});
    const ColliderId top = AddBox(body, {1, 1, 1}, {0, 2, 0}); // never touches the ground
    // Both lower boxes have their undersides at the same height, so they land in the same step and
    // one record holds both begins. Their order within the step doesn't matter here, hence the
    // sorting.
    auto events = StepUntilEvents(2.0f);
    std::sort(events.begin(), events.end());
    std::vector<std::string> expected{Pair("begin", ground, left), Pair("begin", ground, right)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(events, expected);
    (void)top;
}

TEST_F(ContactEvents, IgnoredLayersPassThroughWithoutEvents)
{
    world.Layers().IgnoreLayerCollision(0, 9);
    AddGround(9);
    const BodyId body = AddBoxBody({0, 1, 0}, {1, 1, 1});
    Simulate(1.0f);
    EXPECT_TRUE(world.ContactEvents().empty());
    // One second of free fall is about 4.9 m, so a body that passed through is well below -1.
    EXPECT_LT(world.BodyPose(body).position.y, -1.0f);
}

TEST_F(ContactEvents, BodiesMeetingArePairedPerColliderAndLayer)
{
    // A slab resting on the ground, and a body dropped flat on it: a wide plate that lands, and under
    // it a small block on a layer the slab ignores, which passes into the slab (not deep enough to
    // reach the ground).
    world.Layers().IgnoreLayerCollision(9, 10);
    const ColliderId ground = AddGround();
    const BodyId lower = AddBody({0, 0.5f, 0}, 10.0f);
    const ColliderId slab = AddBox(lower, {4, 1, 4}, {}, 9);
    const BodyId upper = AddBody({0, 1.5f, 0});
    const ColliderId plate = AddBox(upper, {3, 0.5f, 3});
    // The block's underside is 0.85 below the body's origin. It starts at 0.65, already inside the
    // slab, and ends at 0.40 once the body rests at 1.25, so it stays clear of the ground.
    const ColliderId block = AddBox(upper, {0.5f, 0.5f, 0.5f}, {0, -0.6f, 0}, 10);
    // A set, because the pairs begin in different steps and only which ones began matters.
    std::set<std::string> begun;
    for (int i = 0; i < static_cast<int>(1.5f / kStep); ++i)
        for (const std::string& e : StepAndRecord())
            if (e.rfind("begin", 0) == 0)
                begun.insert(e);
    EXPECT_EQ(begun, (std::set<std::string>{Pair("begin", ground, slab), Pair("begin", slab, plate)}));
    // The slab's top is at 1 and the plate is 0.5 thick, so its centre comes to rest at 1.25.
    EXPECT_NEAR(world.BodyPose(upper).position.y, 1.25f, 0.05f) << "the plate rests on the slab";
    (void)block;
}

TEST_F(ContactEvents, LayerChangeWhileTouchingEndsThePair)
{
    const ColliderId ground = AddGround(9);
    const BodyId body = AddBody({0, 0.5f, 0});
    const ColliderId box = AddBox(body, {1, 1, 1});
    ASSERT_FALSE(StepUntilEvents(0.5f).empty());
    // The rule changes while the two touch and nothing moves, so the end event can only come from
    // the layer check.
    world.Layers().IgnoreLayerCollision(0, 9);
    EXPECT_EQ(StepAndRecord(), std::vector<std::string>{Pair("end", ground, box)});
}

TEST_F(ContactEvents, TriggerEnterAndExitPerColliderPair)
{
    // An empty body id makes the collider static, and the last argument makes it a trigger.
    const ColliderId coin = AddSphere({}, 1.0f, {0, 0, 0}, 0, true);
    world.SetGravity({});
    const BodyId car = AddBody({-10, 0, 0});
    // At 10 m/s the front box reaches the coin's edge at x = -1 after 0.775 s and the back one
    // after 0.975 s. The front leaves at x = 1 after 1.025 s and the back after 1.225 s, so both
    // are inside for a while and the two enters precede the exits.
    const ColliderId front = AddBox(car, {0.5f, 0.5f, 0.5f}, {1, 0, 0});
    const ColliderId back = AddBox(car, {0.5f, 0.5f, 0.5f}, {-1, 0, 0});
    world.SetLinearVelocity(car, {10, 0, 0});
    std::vector<std::string> all;
    for (int i = 0; i < 150; ++i)
        for (const std::string& e : StepAndRecord())
            all.push_back(e);
    // Enters come in the order the colliders reach the coin; no stay events for triggers.
    EXPECT_EQ(all, (std::vector<std::string>{Trigger("enter", coin, front), Trigger("enter", coin, back),
                                             Trigger("exit", coin, front), Trigger("exit", coin, back)}));
    // The trigger never pushed the body.
    EXPECT_NEAR(world.LinearVelocity(car).x, 10.0f, 1e-3f);
}

TEST_F(ContactEvents, StaticTriggersIgnoreStaticColliders)
{
    AddGround();
    AddBox({}, {2, 2, 2}, {0, 0, 0}, 0, true); // a static trigger half in the static ground
    EXPECT_TRUE(StepAndRecord().empty());
}

TEST_F(ContactEvents, TriggerOnAMovingBodyFindsStaticColliders)
{
    // The wall has no body, so here the trigger is the moving side. The sensor's edge starts at
    // -4.5 and meets the wall's face at -0.5 after 0.8 s.
    const ColliderId wall = AddBox({}, {1, 4, 4}, {0, 0, 0});
    world.SetGravity({});
    const BodyId body = AddBody({-5, 0, 0});
    const ColliderId sensor = AddSphere(body, 0.5f, {}, 0, true);
    world.SetLinearVelocity(body, {5, 0, 0});
    EXPECT_EQ(StepUntilEvents(2.0f), std::vector<std::string>{Trigger("enter", sensor, wall)});
}

TEST_F(ContactEvents, DisablingAColliderEndsItsPairs)
{
    const ColliderId ground = AddGround();
    const BodyId body = AddBody({0, 0.5f, 0});
    const ColliderId box = AddBox(body, {1, 1, 1});
    // The coin spans heights 0.5 to 1.1 and the box 0 to 1, so they overlap from the start and
    // enter comes in the same step as the ground contact.
    const ColliderId coin = AddSphere({}, 0.3f, {0, 0.8f, 0}, 0, true);
    auto first = StepUntilEvents(0.5f);
    std::sort(first.begin(), first.end());
    ASSERT_EQ(first, (std::vector<std::string>{Pair("begin", ground, box), Trigger("enter", coin, box)}));
    // Disabling the trigger ends its own pair only; the ground contact goes on with a stay.
    world.SetColliderEnabled(coin, false);
    EXPECT_EQ(StepAndRecord(),
              (std::vector<std::string>{Pair("stay", ground, box), Trigger("exit", coin, box)}));
    // The coin's pair has already ended, so destroying the box leaves a single event to report.
    world.DestroyCollider(box);
    auto last = StepAndRecord();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], Pair("end", ground, box)); // stale id of the destroyed collider
    EXPECT_FALSE(world.IsValid(box));
}

TEST_F(ContactEvents, JointedBodiesDoNotCollideUnlessAsked)
{
    world.SetGravity({});
    const BodyId a = AddBoxBody({0, 0, 0}, {1, 1, 1});
    // The joint holds the centres 0.9 apart, so the unit boxes stay overlapped and would keep
    // making contacts if the joint didn't rule the pair out.
    const BodyId b = AddBoxBody({0.9f, 0, 0}, {1, 1, 1}); // overlapping
    JointDef joint;
    joint.type = JointType::Spherical;
    joint.body = a;
    joint.connectedBody = b;
    joint.anchor = {0.45f, 0, 0};
    const JointId id = world.CreateJoint(joint);
    ASSERT_TRUE(world.IsValid(id));
    Simulate(0.2f);
    EXPECT_TRUE(world.ContactEvents().empty());
}

} // namespace
} // namespace host::test
