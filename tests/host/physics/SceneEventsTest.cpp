// Collision and trigger callbacks of the physics components: who is told, in which order, with what.

#include "PhysicsSceneTestWorld.h"

#include <algorithm>

namespace host::test
{
namespace
{

using SceneEvents = PhysicsSceneTestWorld;

std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : journal)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

TEST_F(SceneEvents, CollisionEnterStayExitReachBothSides)
{
    GameObject& ground = MakeGround();
    GameObject& box = MakeBox("Box", {0, 1.0f, 0}, true);
    Listen(ground, "ground");
    RecordingListener& boxListener = Listen(box, "box");
    Simulate(1.0f);
    ASSERT_GE(journal.size(), 4u);
    std::vector<std::string> first(journal.begin(), journal.begin() + 2);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"box enter Ground", "ground enter Box"}));
    std::vector<std::string> last(journal.end() - 2, journal.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::vector<std::string>{"box stay Ground", "ground stay Box"}));
    // Seen from the box: normals point up out of the ground, the ground approached from below.
    const Collision& c = boxListener.lastCollision;
    EXPECT_EQ(c.gameObject, &ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.thisCollider, box.GetComponent<BoxCollider>());
    ASSERT_GT(c.ContactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(c.GetContact(0).otherCollider, ground.GetComponent<BoxCollider>());
    journal.clear();
    box.GetTransform().SetPosition({0, 10, 0});
    Step();
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"box exit Ground", "ground exit Box"}));
}

TEST_F(SceneEvents, ImpactReportsRelativeVelocityTowardsThisSide)
{
    GameObject& ground = MakeGround();
    GameObject& box = MakeBox("Box", {0, 0.6f, 0}, true);
    RecordingListener& boxListener = Listen(box, "box");
    RecordingListener& groundListener = Listen(ground, "ground");
    box.GetComponent<Rigidbody>()->SetVelocity({0, -6, 0});
    for (int i = 0; i < 20 && journal.empty(); ++i)
        Step();
    ASSERT_FALSE(journal.empty());
    // The other side's velocity minus this side's, before the step: the ground rises towards the box.
    EXPECT_NEAR(boxListener.lastCollision.relativeVelocity.y, 6.0f, 0.3f);
    EXPECT_NEAR(groundListener.lastCollision.relativeVelocity.y, -6.0f, 0.3f);
    EXPECT_GT(boxListener.lastCollision.impulse.y, 0.0f);
    EXPECT_NEAR(groundListener.lastCollision.GetContact(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(SceneEvents, ChildColliderAlsoTellsItsBodysObject)
{
    MakeGround();
    GameObject& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    car.AddComponent<Rigidbody>();
    GameObject& bumper = MakeBox("Bumper", {0, 1, 0}, false, {1, 1, 1}, &car);
    Listen(car, "car");
    Listen(bumper, "bumper");
    Simulate(1.0f);
    const auto carLines = Only(journal, "car enter");
    const auto bumperLines = Only(journal, "bumper enter");
    EXPECT_EQ(carLines, std::vector<std::string>{"car enter Ground"});
    EXPECT_EQ(bumperLines, std::vector<std::string>{"bumper enter Ground"});
}

// A coin as the level's triggers have it: counts and switches itself off on the first touch.
class Coin final : public ComponentOf<Coin>, public CollisionListener
{
public:
    int* count = nullptr;
    void OnTriggerEnter(Collider& other) override
    {
        ++*count;
        GetGameObject().SetActive(false);
    }
};

TEST_F(SceneEvents, CoinTouchedByThreeCollidersOfOneCarCountsOnce)
{
    scene.SetGravity({});
    GameObject& coin = world.CreateObject("Coin");
    coin.AddComponent<SphereCollider>().SetTrigger(true);
    int count = 0;
    coin.AddComponent<Coin>().count = &count;
    // Three colliders of one car reach the coin in the same step.
    GameObject& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({0, 0, -3});
    car.AddComponent<Rigidbody>().SetVelocity({0, 0, 10});
    for (float x : {-0.4f, 0.0f, 0.4f})
        MakeBox("Part", {x, 0, -3}, false, {0.3f, 0.3f, 0.3f}, &car);
    Simulate(1.0f);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(coin.ActiveSelf());
}

TEST_F(SceneEvents, TriggerReportsTheEnteringColliderAndItsRoot)
{
    // A checkpoint reads the layer of the collider's own object and finds the car at its root.
    scene.SetGravity({});
    GameObject& checkpoint = world.CreateObject("Checkpoint");
    checkpoint.AddComponent<BoxCollider>().SetTrigger(true);
    struct Checkpoint final : ComponentOf<Checkpoint>, CollisionListener
    {
        std::vector<std::pair<int, std::string>> seen;
        void OnTriggerEnter(Collider& other) override
        {
            seen.emplace_back(other.GetGameObject().Layer(), other.GetGameObject().Root()->Name());
        }
    };
    auto& probe = checkpoint.AddComponent<Checkpoint>();
    GameObject& car = world.CreateObject("PlayerCar");
    car.SetLayer(11);
    car.GetTransform().SetPosition({0, 0, -5});
    car.AddComponent<Rigidbody>().SetVelocity({0, 0, 10});
    GameObject& body = MakeBox("Body", {0, 0, -5}, false, {0.5f, 0.5f, 0.5f}, &car);
    body.SetLayer(11);
    GameObject& wheelArch = MakeBox("Arch", {0, 0, -6}, false, {0.5f, 0.5f, 0.5f}, &car);
    wheelArch.SetLayer(9);
    Simulate(1.0f);
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(probe.seen[0], std::make_pair(11, std::string("PlayerCar")));
    EXPECT_EQ(probe.seen[1], std::make_pair(9, std::string("PlayerCar")));
}

TEST_F(SceneEvents, TriggerExitFollowsEnter)
{
    scene.SetGravity({});
    GameObject& zone = world.CreateObject("Zone");
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    Listen(zone, "zone");
    GameObject& ball = world.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 0, -3});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    ball.AddComponent<Rigidbody>().SetVelocity({0, 0, 10});
    Simulate(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone trigger-enter Ball", "zone trigger-exit Ball"}));
}

// A listener whose listening base is neither first nor alone in it, as game components often are:
// a second base with state of its own sits between the component and the listener.
struct Counted
{
    double weight = 2.5;
    virtual ~Counted() = default;
};
class GateKeeper final : public ComponentOf<GateKeeper>, public Counted, public CollisionListener
{
public:
    std::vector<std::string>* journal = nullptr;
    GateKeeper* silence = nullptr;   // switched off on the first touch
    std::string* addLateOn = nullptr; // adds a recorder to this object on the first touch
    void OnCollisionEnter(const Collision& c) override
    {
        journal->push_back(GetGameObject().Name() + " keeper enter " + c.gameObject->Name());
        if (silence != nullptr)
            silence->SetEnabled(false);
        if (addLateOn != nullptr)
        {
            auto& late = GetGameObject().AddComponent<RecordingListener>();
            late.journal = journal;
            late.label = *addLateOn;
            addLateOn = nullptr;
        }
    }
};

TEST_F(SceneEvents, ListenersAreFoundWhereverTheirBaseSitsAndAsTheyStandAtTheirTurn)
{
    MakeGround();
    GameObject& a = MakeBox("A", {0, 0.6f, 0}, true);
    GameObject& b = MakeBox("B", {5, 0.6f, 0}, true);
    // Two objects of the same listener type: the second is reached the way the first was.
    GateKeeper& first = a.AddComponent<GateKeeper>();
    GateKeeper& second = b.AddComponent<GateKeeper>();
    GateKeeper& silenced = b.AddComponent<GateKeeper>();
    for (GateKeeper* k : {&first, &second, &silenced})
        k->journal = &journal;
    second.silence = &silenced; // the next listener on B is off by its turn
    std::string lateLabel = "late";
    first.addLateOn = &lateLabel; // a listener added by a call is told of the same contact
    for (int i = 0; i < 30 && journal.empty(); ++i)
        Step();
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"A keeper enter Ground", "B keeper enter Ground", "late enter Ground"}));
    EXPECT_EQ(first.weight, 2.5) << "the other base is untouched";
    // The added recorder hears the next steps as well; the silenced keeper still hears nothing.
    journal.clear();
    Step();
    EXPECT_EQ(Only(journal, "late stay"), std::vector<std::string>{"late stay Ground"});
    EXPECT_TRUE(Only(journal, "B keeper").empty());
}

TEST_F(SceneEvents, DisabledListenerHearsNothing)
{
    MakeGround();
    GameObject& box = MakeBox("Box", {0, 1.0f, 0}, true);
    RecordingListener& listener = Listen(box, "box");
    listener.SetEnabled(false);
    Simulate(1.0f);
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace host::test
