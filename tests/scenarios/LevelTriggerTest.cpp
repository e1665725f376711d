// The level triggers in the level scenes, with the player car driven through them: fail zones, the
// finish, coins and checkpoints, the panel that silences fail zones, the layers that count, and the
// small helpers CheckSelf and CamChanger.
#include "TriggerCourse.h"

#include "game/CamChanger.h"
#include "game/CheckPointDetect.h"
#include "game/CheckSelf.h"

#include "host/audio/AudioSource.h"
#include "host/audio/Synthesize.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CollisionListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace
{
using trigger_test::TriggerCourse;

// A checkpoint volume as the level builder makes one: its first child marks the reset point.
host::GameObject& Checkpoint(TriggerCourse& c, float z, host::Vector3 resetPoint = {0.0f, -0.4f, 0.0f})
{
    // The first child created under the volume is the reset point: the tests below fetch it with
    // Children().front(), so a child added ahead of it would be read as the reset point instead.
    host::GameObject& checkpoint = c.Volume<CheckPointDetect>("Checkpoint", z);
    host::GameObject& reset = c.h.world->CreateObject("ResetPoint", &checkpoint);
    // The position is local to the checkpoint: the default puts the reset point 0.4 below the
    // volume's own origin, and it moves and turns with the volume.
    reset.GetTransform().SetLocalPosition(resetPoint);
    auto& sound = checkpoint.AddComponent<host::AudioSource>();
    // With playOnAwake left on, the sound could already be playing before the car arrives, and the
    // IsPlaying check in the driving test would prove nothing.
    sound.playOnAwake = false;
    sound.clip = host::Synthesize::Tone("Checkpoint", host::ToneSpec{});
    return checkpoint;
}

// Sets the layer on the object and then, by calling itself for each child, on the whole subtree.
// With withChildren false only the object itself changes.
void SetLayer(host::GameObject& object, int layer, bool withChildren)
{
    object.SetLayer(layer);
    if (withChildren)
        for (host::GameObject* child : object.Children())
            SetLayer(*child, layer, true);
}

TEST(LevelTriggers, TheLevelBuilderPutsATriggerOnEveryVolume)
{
    // A scene builds only the level it plays, so each level here is a load of its own: the first, one
    // from the middle and the last of the classic scene's twelve (the stunt scene has more).
    for (const char* scene : {"MySceneMobile", "MyStuntMobile"})
    {
        // Summed over the three levels of one scene. The loops below pass without checking
        // anything when a group is absent or empty, so the count has to show at the end that
        // volumes were really visited.
        int checked = 0;
        for (int level : {0, 5, 11})
        {
            session_test::SessionHarness h;
            h.StartLevel(scene, level);
            char name[16];
            std::snprintf(name, sizeof name, "Level%02d", level);
            const host::GameObject* mission = h.world->Find(name, true);
            // An ASSERT rather than an EXPECT, because the lines below dereference mission.
            ASSERT_NE(mission, nullptr) << scene << " " << name;
            // A level may lack fail zones, coins, checkpoints or camera zones, so each of these
            // groups is looked up and skipped when null; a finish is expected in every level.
            for (const char* group : {"FailZones", "Coins"})
                if (const host::GameObject* g = mission->FindChild(group))
                    for (const host::GameObject* v : g->Children())
                    {
                        EXPECT_NE(v->GetComponent<Detection>(), nullptr)
                            << scene << " " << name << " " << group;
                        ++checked;
                    }
            EXPECT_NE(mission->FindChild("Finish")->GetComponent<Detection>(), nullptr)
                << scene << " " << name;
            if (const host::GameObject* g = mission->FindChild("Checkpoints"))
                for (const host::GameObject* v : g->Children())
                {
                    EXPECT_NE(v->GetComponent<CheckPointDetect>(), nullptr) << scene << " " << name;
                    EXPECT_NE(v->GetComponent<host::AudioSource>(), nullptr) << "its sound";
                    EXPECT_EQ(v->Children().front()->Name(), "ResetPoint");
                }
            if (const host::GameObject* g = mission->FindChild("CameraZones"))
            {
                for (const host::GameObject* v : g->Children())
                    EXPECT_NE(v->GetComponent<CamChanger>(), nullptr) << scene << " " << name;
            }
        }
        EXPECT_GT(checked, 3) << scene;
    }
}

TEST(LevelTriggers, DrivingThroughCountsTheCoinTakesTheCheckpointAndFinishes)
{
    TriggerCourse c;
    c.Open("MySceneMobile");
    host::GameObject& coin = c.Coin(15.0f);
    host::GameObject& checkpoint = Checkpoint(c, 25.0f);
    host::GameObject& finish = c.Volume("Finish", 40.0f);
    // The drive halts at the checkpoint so that its sound is tested right after it starts; by the
    // time the car is past the finish the tone may have ended.
    ASSERT_TRUE(c.DriveUntil([&] { return checkpoint.GetComponent<CheckPointDetect>()->once; }, 15.0f));
    EXPECT_TRUE(checkpoint.GetComponent<host::AudioSource>()->IsPlaying()) << "the checkpoint's sound";
    ASSERT_TRUE(c.DriveUntil([&] { return c.CarZ() > 45.0f; }, 15.0f));

    EXPECT_EQ(c.h.Session()->CoinsCounter, 1);
    EXPECT_FALSE(coin.ActiveSelf()) << "a picked-up coin is gone";
    EXPECT_TRUE(checkpoint.GetComponent<CheckPointDetect>()->once);
    const host::Vector3 reset = checkpoint.Children().front()->GetTransform().Position();
    // The stored return place has two sources: the position is that of the reset child, the
    // rotation that of the checkpoint volume itself.
    EXPECT_LT(host::Vector3::Distance(c.Input().m_pos, reset), 1e-4f);
    EXPECT_NEAR(host::Quaternion::Angle(c.Input().m_rot, checkpoint.GetTransform().Rotation()), 0.0f, 0.01f);
    EXPECT_TRUE(finish.GetComponent<Detection>()->GameCompleted);
    // As these tests read it, optionNumber is 1 after a finish, 0 after a failure and 2 while the
    // attempt is still open.
    EXPECT_EQ(c.h.Session()->optionNumber, 1);
    // Read before the wait for the panel, so the payment has to be in the store by then and must
    // not depend on the success panel opening. The sum is 50 for the level plus 100 for the coin,
    // 150 in all.
    EXPECT_EQ(c.h.Store().GetInt("TotalCoins"), 50 + 100) << "level 0's reward and one coin";
    c.h.RunGame(3.1f);
    EXPECT_TRUE(c.h.Shown("SuccessPanel"));
}

TEST(LevelTriggers, ClassicSceneFailZonesEndTheAttemptOnTheirFirstContactOnly)
{
    TriggerCourse c;
    c.Open("MySceneMobile");
    // Deep zones: the whole car passes through each, every collider of it entering.
    host::GameObject& first = c.Volume("Fail", 15.0f, {12.0f, 4.0f, 6.0f});
    host::GameObject& second = c.Volume("Fail", 60.0f, {12.0f, 4.0f, 6.0f});
    ASSERT_TRUE(c.DriveUntil([&] { return first.GetComponent<Detection>()->GameFailed; }, 10.0f));
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 0.0f) << "all sound stops at the contact";
    EXPECT_EQ(c.h.Session()->optionNumber, 0);
    // At z 45 the car has left the zone around z 15 and has not reached the one around z 60.
    // Counting only now means that an extra report from a later collider of the car would show up
    // as a 2.
    ASSERT_TRUE(c.DriveUntil([&] { return c.CarZ() > 45.0f; }, 10.0f));
    EXPECT_EQ(c.EventCount("Failed0"), 1) << "one report for the first zone";
    EXPECT_TRUE(c.h.Shown("FailurePanel"));
    EXPECT_FALSE(second.GetComponent<Detection>()->GameFailed);

    ASSERT_TRUE(c.DriveUntil([&] { return c.CarZ() > 70.0f; }, 10.0f));
    EXPECT_TRUE(second.GetComponent<Detection>()->GameFailed) << "the second zone reports again";
    // The flag is set at the contact, but the events are counted 1.1 seconds later, which leaves
    // time for a delayed report and for a surplus one.
    c.h.RunGame(1.1f);
    EXPECT_EQ(c.EventCount("Failed0"), 2);
}

TEST(LevelTriggers, StuntSceneFailZonesPutTheCarBackAtTheLastCheckpointOrTheStart)
{
    TriggerCourse c;
    c.Open("MyStuntMobile");
    host::GameObject& early = c.Volume("Fail", 15.0f);
    host::GameObject& checkpoint = Checkpoint(c, 30.0f);
    c.Volume("Fail", 45.0f);
    const host::Vector3 start = TriggerCourse::kStart;

    // Every contact with the early zone puts the car back at the start marker.
    for (int contact = 1; contact <= 2; ++contact)
    {
        // Holds the z seen at the previous check and is updated inside the condition. The car
        // drives towards larger z, so a drop of more than 5 between two checks means it was put
        // back: from 14 to 3, say, 3 < 14 - 5 holds. The comparison has to come before the update,
        // or it would compare the value with itself.
        float lastZ = c.CarZ();
        ASSERT_TRUE(c.DriveUntil(
            [&]
            {
                const bool back = c.CarZ() < lastZ - 5.0f;
                lastZ = c.CarZ();
                return back;
            },
            10.0f))
            << "contact " << contact;
        // The tolerance is half a unit because the car is a moving physics body again by the time
        // its position is read.
        EXPECT_LT(host::Vector3::Distance(c.car->GetTransform().Position(), start), 0.5f) << contact;
        EXPECT_FALSE(early.GetComponent<Detection>()->GameFailed);
    }
    // Left active, this zone at z 15 would send the car back to the start on each pass, and it
    // would never reach the checkpoint at z 30.
    early.SetActive(false);

    // Past the checkpoint, the later zone puts it back there, turned as the checkpoint is.
    ASSERT_TRUE(c.DriveUntil([&] { return checkpoint.GetComponent<CheckPointDetect>()->once; }, 10.0f));
    // Taken afresh at the checkpoint, so the drop is measured from here and not from the earlier
    // put-backs.
    float lastZ = c.CarZ();
    ASSERT_TRUE(c.DriveUntil(
        [&]
        {
            const bool back = c.CarZ() < lastZ - 5.0f;
            lastZ = c.CarZ();
            return back;
        },
        10.0f));
    const host::Vector3 reset = checkpoint.Children().front()->GetTransform().Position();
    EXPECT_LT(host::Vector3::Distance(c.car->GetTransform().Position(), reset), 0.5f);
    // For unit vectors a dot product above 0.99 means an angle below about 8 degrees.
    EXPECT_GT(host::Vector3::Dot(c.car->GetTransform().Forward(), host::Vector3::Forward()), 0.99f);

    // A failure would be reported with a delay, so the checks that nothing failed wait 1.5 seconds
    // first.
    c.h.RunGame(1.5f);
    EXPECT_EQ(c.h.Session()->optionNumber, 2) << "the attempt never fails in the stunt scene";
    EXPECT_EQ(c.EventCount("Failed0"), 0);
    EXPECT_FALSE(c.h.Shown("FailurePanel"));
}

// The parameter is the scene name. A fail zone acts differently in the two scenes, ending the
// attempt in the classic one and putting the car back in the stunt one, so the test watches for
// both effects whichever scene it runs in.
class QuietPanel : public ::testing::TestWithParam<const char*>
{
};

TEST_P(QuietPanel, SilencesFailZonesButNotTheFinishOrCoins)
{
    TriggerCourse c;
    c.Open(GetParam());
    host::GameObject& fail = c.Volume("Fail", 15.0f);
    c.Coin(25.0f);
    c.Volume("Finish", 40.0f);
    c.h.Canvas()->ChangtoSpecficChannel(3); // the spare panel goes up once the countdown is over
    float lastZ = c.CarZ();
    // Once true it stays true: a car that was put back and then drove through to z 45 after all
    // must still fail the test.
    bool putBack = false;
    ASSERT_TRUE(c.DriveUntil(
        [&]
        {
            putBack = putBack || c.CarZ() < lastZ - 5.0f;
            lastZ = c.CarZ();
            return c.CarZ() > 45.0f;
        },
        15.0f));
    EXPECT_FALSE(putBack);
    EXPECT_FALSE(fail.GetComponent<Detection>()->GameFailed);
    EXPECT_EQ(c.h.Session()->CoinsCounter, 1);
    EXPECT_EQ(c.h.Session()->optionNumber, 1) << "the finish still counts";
    // A failure in the classic scene turns the master volume to 0, so full volume is one more sign
    // that the zone did nothing.
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, QuietPanel, ::testing::Values("MySceneMobile", "MyStuntMobile"));

// One arrangement of layers on the car and what it should trigger. Two rules are told apart: fail
// zones, finish and coins go by the layer of the car's root, checkpoints by the layer of the
// colliders that enter. In {11, 0, 0} the root alone is on layer 11, so the coin counts but the
// checkpoint is not taken; in {0, 11, 11} it is the other way round.
struct LayerCase
{
    int root;
    int bodyColliders;  // the objects under "Colliders"
    int wheelColliders; // the objects under "WheelColliders"
    bool countsForFailFinishCoin;
    bool takesCheckpoint;
};

// GoogleTest uses this operator to name the parameter in a failure message; without it the struct
// would be printed as raw bytes. It has to stay in the namespace of LayerCase to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const LayerCase& l)
{
    return out << "root " << l.root << ", colliders " << l.bodyColliders << ", wheels " << l.wheelColliders;
}

class TriggerLayers : public ::testing::TestWithParam<LayerCase>
{
};

TEST_P(TriggerLayers, RootLayerCountsForFailFinishAndCoinsColliderLayerForCheckpoints)
{
    const LayerCase& l = GetParam();
    TriggerCourse c;
    c.Open("MySceneMobile");
    // Changes the root object only; the two collider groups get their own layers below, so root
    // and colliders can differ.
    c.car->SetLayer(l.root);
    SetLayer(*c.car->FindChild("Colliders"), l.bodyColliders, true);
    SetLayer(*c.car->FindChild("WheelColliders"), l.wheelColliders, true);
    host::GameObject& coin = c.Coin(12.0f);
    host::GameObject& checkpoint = Checkpoint(c, 22.0f);
    host::GameObject& fail = c.Volume("Fail", 32.0f);
    host::GameObject& finish = c.Volume("Finish", 45.0f);
    ASSERT_TRUE(c.DriveUntil([&] { return c.CarZ() > 50.0f; }, 15.0f));

    EXPECT_EQ(c.h.Session()->CoinsCounter, l.countsForFailFinishCoin ? 1 : 0);
    EXPECT_EQ(coin.ActiveSelf(), !l.countsForFailFinishCoin);
    EXPECT_EQ(fail.GetComponent<Detection>()->GameFailed, l.countsForFailFinishCoin);
    // The car meets the fail zone at z 32 before the finish at z 45 and is not put back in this
    // scene, so this also shows that an earlier failure does not keep the finish from registering
    // the car.
    EXPECT_EQ(finish.GetComponent<Detection>()->GameCompleted, l.countsForFailFinishCoin);
    EXPECT_EQ(checkpoint.GetComponent<CheckPointDetect>()->once, l.takesCheckpoint);
    const host::Vector3 reset = checkpoint.Children().front()->GetTransform().Position();
    // Comparing two booleans tests both directions: a taken checkpoint must have stored its reset
    // point, and one not taken must have left the stored position elsewhere.
    EXPECT_EQ(host::Vector3::Distance(c.Input().m_pos, reset) < 1e-4f, l.takesCheckpoint);
}

INSTANTIATE_TEST_SUITE_P(Layers, TriggerLayers,
                         ::testing::Values(LayerCase{11, 11, 11, true, true},  // the car as built
                                           LayerCase{0, 11, 11, false, true},  // root elsewhere
                                           LayerCase{11, 0, 0, true, false},   // colliders elsewhere
                                           LayerCase{11, 0, 11, true, true})); // the wheels alone take it

TEST(LevelTriggers, ACoinAfterTheFinishCountsButIsNotPaid)
{
    TriggerCourse c;
    c.Open("MySceneMobile");
    c.Coin(15.0f);
    c.Volume("Finish", 30.0f);
    host::GameObject& late = c.Coin(45.0f);
    ASSERT_TRUE(c.DriveUntil([&] { return c.CarZ() > 50.0f; }, 15.0f));
    EXPECT_FALSE(late.ActiveSelf());
    EXPECT_EQ(c.h.Session()->CoinsCounter, 2);
    c.h.RunGame(3.1f);
    EXPECT_EQ(c.h.TextOf("RewardText2"), "100") << "the bonus was worked out at the finish";
    // Two coins are counted, but only the one before the finish is paid: 50 + 100 = 150. Had the
    // late coin been paid as well, the total would be 250.
    EXPECT_EQ(c.h.Store().GetInt("TotalCoins"), 50 + 100);
}

// Counts the colliders entering its volume (a stand-in for nothing; it only watches).
class EnterCounter : public host::ComponentOf<EnterCounter>, public host::CollisionListener
{
public:
    // Goes up once for each entering collider, not once for each object, so a single car with
    // several colliders raises it several times.
    int enters = 0;
    void OnTriggerEnter(host::Collider&) override { ++enters; }
};

TEST(LevelTriggers, ACoinTouchedByManyCollidersOfTheCarAtOnceCountsOnce)
{
    TriggerCourse c;
    c.Open("MySceneMobile");
    // The car has to stand still first: the volumes are then placed around it, so its colliders
    // enter together instead of one after another as they do in a drive.
    c.h.RunGame(0.5f); // the car rests at the start
    // A coin and a watcher of the same size appear around the whole car in the same step.
    const float z = c.CarZ();
    host::GameObject& coin = c.Volume("Coin", z, {6.0f, 4.0f, 8.0f});
    // The coin is built through Volume to give it the watcher's size, so its tag has to be set
    // here by hand.
    coin.SetTag("coin");
    host::GameObject& watcher = c.Volume<EnterCounter>("Watcher", z, {6.0f, 4.0f, 8.0f});
    c.h.RunGame(0.1f);
    // Tests the set-up itself: a coin count of 1 says something only if several colliders entered
    // at once.
    EXPECT_GE(watcher.GetComponent<EnterCounter>()->enters, 3) << "body and wheel colliders entered together";
    EXPECT_EQ(c.h.Session()->CoinsCounter, 1);
    EXPECT_FALSE(coin.ActiveSelf());
}

// The pair holds the car's number and whether the object should still be active after the first
// frame.
class CheckSelfCars : public ::testing::TestWithParam<std::pair<int, bool>>
{
};

TEST_P(CheckSelfCars, HideTheirObjectForCarSevenOnly)
{
    const auto [car, shown] = GetParam();
    session_test::SessionHarness h;
    h.StartLevel("MySceneMobile", 0, car);
    host::GameObject& object = h.world->CreateObject("HiddenForCar7");
    object.AddComponent<CheckSelf>();
    h.Frame();
    EXPECT_EQ(object.ActiveSelf(), shown) << "car " << car;
}

// Car 6 is the direct neighbour of 7, so a comparison with a shifted bound would fail on it.
INSTANTIATE_TEST_SUITE_P(Cars, CheckSelfCars,
                         ::testing::Values(std::pair{7, false}, std::pair{0, true}, std::pair{6, true}));

// Stands in for the second vehicle family's camera input in the hook test below.
class FakeCameraInput : public host::ComponentOf<FakeCameraInput>
{
public:
    int angle = -1;
    float distance = 0.0f;
    // Counts the calls. Two entries write the same angle and distance, so those fields alone could
    // not show that the second entry was acted on.
    int views = 0;
};

TEST(CameraZones, DoNothingUntilTheSecondFamilyHooksInThenShowTheFixedViewForLayerNine)
{
    session_test::SessionHarness h;
    h.StartLevel("MySceneMobile", 0);
    host::GameObject& zone = h.world->CreateObject("CameraZone");
    auto& changer = zone.AddComponent<CamChanger>();
    host::GameObject& other = h.world->CreateObject("SecondFamilyCar");
    other.SetLayer(9);
    auto& collider = other.AddComponent<host::BoxCollider>();
    h.Frame();
    EXPECT_FALSE(changer.m_BCI) << "no camera input without the second family";
    changer.OnTriggerEnter(collider); // nothing to write to, and nothing breaks

    host::GameObject& camera = h.world->CreateObject("SecondFamilyCamera");
    auto& input = camera.AddComponent<FakeCameraInput>();
    // The hook hands out a reference to a component owned by this test's world, so it must not be
    // called once the harness is gone.
    CamChanger::findCameraInput = [&input](const host::World&) { return &input; };
    CamChanger::showFixedAngle = [](host::Component& c, int angle, float distance)
    {
        // The cast holds because findCameraInput above returns nothing but this FakeCameraInput.
        auto& fake = static_cast<FakeCameraInput&>(c);
        fake.angle = angle;
        fake.distance = distance;
        ++fake.views;
    };
    // The hooks have to be set before a zone's first frame, when it looks up its camera input. The
    // first zone had that frame without them and found nothing, so a new zone is needed here.
    host::GameObject& later = h.world->CreateObject("CameraZone2");
    auto& hooked = later.AddComponent<CamChanger>();
    h.Frame();
    EXPECT_EQ(hooked.m_BCI.Get(), &input);
    // The handler is called directly, without physics, so each call is exactly one entry of the
    // layer 9 collider.
    hooked.OnTriggerEnter(collider);
    hooked.OnTriggerEnter(collider);
    EXPECT_EQ(input.views, 2) << "on every entry";
    EXPECT_EQ(input.angle, CamChanger::kBackRight);
    EXPECT_FLOAT_EQ(input.distance, 10.0f);
    // The same collider is moved to the player car's layer; nothing else differs, so only the
    // layer can keep the count at 2.
    other.SetLayer(11);
    hooked.OnTriggerEnter(collider);
    EXPECT_EQ(input.views, 2) << "only the second family's layer";
    // Both hooks are static and outlive the test. Left set, they would reach into later tests, the
    // first with a dangling reference.
    CamChanger::findCameraInput = nullptr;
    CamChanger::showFixedAngle = nullptr;
}

} // namespace
