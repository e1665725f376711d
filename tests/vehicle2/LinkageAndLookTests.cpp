// What the second family shows beyond its physics: the suspension parts following their wheels (and
// bent by a hit), rim glow and tire flattening in each wheel's own materials, boost sounds and
// flames, dust and sparks, torn-off wheels rolling away as loose bodies, and the chase camera pulled
// in by walls but not by the ground.
#include "FamilyRig.h"

#include "LabRig.h"
#include "support/AllocationCounter.h"

#include "scenes/GameScenes.h"
#include "scenes/VehicleLabLook.h"
#include "scenes/VehicleLabMenu.h"
#include "scenes/VehicleLabScene.h"

#include "vehicle2/CameraControl.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/Motor.h"
#include "vehicle2/SprayAim.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/SuspensionPart.h"
#include "vehicle2/TireMarkCreate.h"
#include "vehicle2/VehicleDamage.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "game/AssetPaths.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using family_test::FamilyRig;
using family_test::LoadAsset;
using host::Vector3;

namespace
{
// Checks what the vehicles show and sound like on top of their driving, mostly on a car dressed
// with wheel models and suspension links. Dressing comes before the settling, so links and
// materials are there when the first steps run. Tests then force a state (a velocity, a popped
// tire, a detached wheel, a contact for ApplyDamage) and read transforms, material values,
// particle effects or loose bodies. Several undo the state through Repair or Reattach and compare
// with values saved before. The camera test and the barrier crash use the full lab scene instead.
struct DressedOnFlat
{
    explicit DressedOnFlat(const char* name = "car", float settle = 1.0f)
    {
        rig.LoadFlat();
        file = LoadAsset(name);
        car = &rig.AddVehicle(file, {0.0f, 0.6f, 0.0f});
        scenes::DressWheelsAndLinkage(*car, file);
        rig.Simulate(settle);
    }
    VehicleParent& Vp() { return rig.Vp(*car); }
    Wheel& WheelAt(int i) { return *Vp().wheels[static_cast<std::size_t>(i)].Get(); }
    // The wheel hangs under its suspension mount, which is also where the tests look for the hub,
    // arm and strut.
    host::GameObject& Mount(int i) { return *WheelAt(i).GetGameObject().Parent(); }
    FamilyRig rig;
    VehicleFile file;
    host::GameObject* car = nullptr;
};

// The arm or strut points at its connect point and is exactly as long (its z scale) as the way there.
void ExpectReaches(const host::GameObject& link)
{
    const SuspensionPart& p = *link.GetComponent<SuspensionPart>();
    // connectPoint is in the local space of connectObj, so the target moves as that object moves
    // and has to be worked out anew at each call.
    const Vector3 target = p.connectObj.Get()->GetTransform().TransformPoint(p.connectPoint);
    const Vector3 way = target - link.GetTransform().Position();
    // A cosine of 0.9999 allows less than one degree off the line.
    EXPECT_GT(Vector3::Dot(link.GetTransform().Forward(), way.Normalized()), 0.9999f) << link.Name();
    EXPECT_NEAR(link.GetTransform().LocalScale().z, way.Magnitude(), 1e-4f) << link.Name();
}
} // namespace

TEST(SuspensionParts, HubsArmsAndStrutsFollowTheirWheelsAsTheyDrop)
{
    DressedOnFlat f;
    std::vector<float> armLengths;
    for (int i = 0; i < 4; ++i)
    {
        const Wheel& w = f.WheelAt(i);
        const host::GameObject& mount = f.Mount(i);
        EXPECT_EQ(mount.GetComponent<Suspension>()->movingParts.size(), 3u) << "hub, arm and strut register";
        const host::Transform& hub = mount.FindChild("Hub")->GetTransform();
        EXPECT_LT(Vector3::Distance(hub.Position(), w.rim->Position()), 1e-4f);
        EXPECT_GT(Vector3::Dot(hub.Forward(), w.rim->Forward()), 0.9999f) << "looks along the axle";
        ExpectReaches(*mount.FindChild("Arm"));
        ExpectReaches(*mount.FindChild("Strut"));
        // Resting lengths, compared below with those in the air: without them the reach checks
        // would also pass if nothing had moved at all.
        armLengths.push_back(mount.FindChild("Arm")->GetTransform().LocalScale().z);
    }
    // Thrown up, the wheels drop to the end of their travel; the arms turn and stretch after them.
    f.car->GetComponent<host::Rigidbody>()->SetVelocity({0.0f, 6.0f, 0.0f});
    f.rig.Simulate(0.4f);
    // Being airborne is the premise of the checks that follow: 0.4 s after a start at 6 m/s upward
    // the car is still well over a metre above where it began.
    ASSERT_EQ(f.Vp().groundedWheels, 0);
    for (int i = 0; i < 4; ++i)
    {
        ExpectReaches(*f.Mount(i).FindChild("Arm"));
        ExpectReaches(*f.Mount(i).FindChild("Strut"));
        EXPECT_GT(std::abs(f.Mount(i).FindChild("Arm")->GetTransform().LocalScale().z -
                           armLengths[static_cast<std::size_t>(i)]),
                  0.005f);
    }
}

TEST(SuspensionParts, SolidAxleBeamLiesAlongTheLineBetweenItsWheels)
{
    DressedOnFlat f("truck");
    host::GameObject* axle = f.car->FindChild("Wheels/Axle RR");
    ASSERT_NE(axle, nullptr);
    SuspensionPart& part = *axle->GetComponent<SuspensionPart>();
    const host::Transform& beam = axle->FindChild("Beam")->GetTransform();
    Wheel& right = *part.wheel1.Get();
    Wheel& left = *part.wheel2.Get();
    EXPECT_TRUE(right.suspensionParent->solidAxleCamber) << "the wheels lean with the beam";
    EXPECT_EQ(f.car->FindChild("Wheels/RR/Arm"), nullptr) << "an axle wheel has no arms";
    EXPECT_NE(f.car->FindChild("Wheels/FR/Arm"), nullptr) << "the steered front wheels have";
    const Vector3 up = f.car->GetTransform().Up();
    // One end raised or dropped: the beam rolls to stay on the line between the rims, either way.
    for (const float lift : {0.0f, 0.25f, -0.3f})
    {
        const Vector3 rest = left.rim->Position();
        left.rim->SetPosition(rest + up * lift);
        // Update is called straight after moving the rim, because a simulated step would let the
        // suspension put the wheel back. It also refreshes wheelConnect1 and wheelConnect2, which
        // the next lines read.
        part.Update();
        // Which end comes first does not matter, so the dot product below is taken without its
        // sign; 0.995 allows about 5.7 degrees.
        const Vector3 line = (part.wheelConnect1 - part.wheelConnect2).Normalized();
        // Within a few degrees: the beam also pitches with its trailing arm as the axle's middle moves.
        EXPECT_GT(std::abs(Vector3::Dot(beam.Right(), line)), 0.995f) << lift;
        EXPECT_LT(Vector3::Distance(beam.Position(), (part.wheelConnect1 + part.wheelConnect2) * 0.5f), 0.06f)
            << lift;
        // Put back, so that the next lift starts from the same rest position and the lifts do not
        // add up.
        left.rim->SetPosition(rest);
    }
}

TEST(SuspensionParts, ABendingHitKnocksTheArmsOffTheHubAndTheRepairPutsThemBack)
{
    DressedOnFlat f;
    VehicleDamage& damage = *f.car->GetComponent<VehicleDamage>();
    f.WheelAt(0).detachForce = host::Mathf::Infinity; // bent, not torn off
    SuspensionPart& arm = *f.Mount(0).FindChild("Arm")->GetComponent<SuspensionPart>();
    // A copy, since the hit changes connectPoint itself and the repair must bring back exactly
    // this value.
    const Vector3 initial = arm.connectPoint;
    const host::Transform& t = f.car->GetTransform();
    host::ContactPoint c;
    // The contact is 0.3 m in front of the first wheel's mount and pushes backward: near enough to
    // bend this arm, too far off to touch the one on the other side.
    c.point = f.Mount(0).GetTransform().Position() + t.Forward() * 0.3f;
    c.normal = -t.Forward();
    damage.ApplyDamage(-t.Forward() * 40.0f, std::span(&c, 1), nullptr);
    EXPECT_GT(Vector3::Distance(arm.connectPoint, initial), 1e-3f);
    EXPECT_EQ(f.Mount(1).FindChild("Arm")->GetComponent<SuspensionPart>()->connectPoint,
              f.Mount(1).FindChild("Arm")->GetComponent<SuspensionPart>()->initialConnectPoint)
        << "the far side is out of reach";
    damage.Repair();
    EXPECT_EQ(arm.connectPoint, initial);
}

TEST(SuspensionParts, AnUnknownLinkageIsRefusedWithItsPath)
{
    std::ifstream in(game::AssetsRoot() / "vehicles2" / "car.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    // The first match alone is replaced, which is why the error names wheel 0; 15 is the length of
    // the searched text. Should the file no longer contain it, find returns npos and replace
    // throws, so the test cannot pass on unchanged data.
    json.replace(json.find("\"canPop\": true,"), 15, "\"canPop\": true, \"linkage\": \"springs\",");
    std::string error;
    EXPECT_FALSE(ParseVehicleFile(json, "car.json", error));
    EXPECT_EQ(error, "car.json: /wheels/0/linkage: expected \"arms\", \"solidAxle\" or \"none\"");
}

TEST(WheelLook, ABareRimGlowsOnlyWhereItScrapesSparksAndASoftTireFlattens)
{
    DressedOnFlat f;
    Wheel& w = f.WheelAt(3); // rear right, driven
    ASSERT_TRUE(w.rimMat);
    ASSERT_TRUE(w.tireMat);
    // With a shared material one hot rim would make the others glow as well, and the neighbour
    // check further down would fail.
    EXPECT_NE(w.rimMat, f.WheelAt(2).rimMat) << "each wheel its own copy";
    GroundSurfaceMaster& surfaces = *f.rig.World().FindObjectOfType<GroundSurfaceMaster>();
    surfaces.surfaceTypes[0].leaveSparks = true;
    // A full tire flattens nothing and shows no glow, spinning or not.
    f.rig.Input().SetAxis("Vertical", 1.0f);
    f.rig.Simulate(0.5f);
    EXPECT_EQ(w.tireMat->GetVector(host::Material::kFlattenNormal), host::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(w.rimMat->GetColor(host::Material::kGlow), host::Color::Black());
    // Bare, on sparking ground and slipping: orange glow, red twice the green.
    f.rig.Input().SetAxis("Vertical", 0.0f);
    // Two seconds without throttle let the wheelspin die away before the tire is taken off, so the
    // glow measured next comes from the bare rim.
    f.rig.Simulate(2.0f);
    w.popped = true;
    f.rig.Input().SetAxis("Vertical", 1.0f);
    f.rig.Simulate(1.0f);
    // Saved by value, as the same material is read again after the rim has cooled.
    const host::Color glow = w.rimMat->GetColor(host::Material::kGlow);
    EXPECT_GT(glow.r, 0.0f);
    EXPECT_NEAR(glow.g, glow.r * 0.5f, 1e-5f);
    EXPECT_EQ(glow.b, 0.0f);
    EXPECT_EQ(f.WheelAt(2).rimMat->GetColor(host::Material::kGlow), host::Color::Black())
        << "its neighbour is not bare";
    // Ground that leaves no sparks: the glow dies down.
    surfaces.surfaceTypes[0].leaveSparks = false;
    f.rig.Simulate(1.0f);
    EXPECT_LT(w.rimMat->GetColor(host::Material::kGlow).r, glow.r);
    w.popped = false;
    // With the tire back on, one step is enough to clear the glow, whatever was left of it.
    f.rig.Step();
    EXPECT_EQ(w.rimMat->GetColor(host::Material::kGlow), host::Color::Black());

    // Half the air out: the tire flattens along the ground normal by half its strength.
    f.rig.Input().SetAxis("Vertical", 0.0f);
    Wheel& front = f.WheelAt(0);
    front.tirePressure = 0.5f;
    f.rig.Simulate(1.0f);
    const host::Vector4 flat = front.tireMat->GetVector(host::Material::kFlattenNormal);
    // The ground normal on the flat is (0, 1, 0), so the lost half of the pressure appears in y
    // alone: (1 - 0.5) times deformAmount.
    EXPECT_NEAR(flat.y, 0.5f * front.deformAmount, 0.02f);
    EXPECT_NEAR(flat.x, 0.0f, 0.02f);
    // In the air it keeps its round shape.
    f.car->GetComponent<host::Rigidbody>()->SetVelocity({0.0f, 6.0f, 0.0f});
    f.rig.Simulate(0.3f);
    EXPECT_EQ(front.tireMat->GetVector(host::Material::kFlattenNormal), host::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(BoostEffects, TheBoostButtonLightsFlamesAndPlaysItsSounds)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    Motor& engine = *car.FindChild("engine")->GetComponent<Motor>();
    host::AudioSource* loop = engine.boostLoopSnd.Get();
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->clip);
    EXPECT_EQ(loop->clip->Name(), "Boost Loop");
    ASSERT_TRUE(engine.boostStart && engine.boostEnd);
    ASSERT_EQ(engine.boostParticles.size(), 1u);
    host::ParticleEffect& flames = *engine.boostParticles[0].Get();
    rig.Simulate(1.0f);
    EXPECT_FALSE(flames.IsPlaying());
    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Simulate(0.5f);
    rig.Input().PressKey(host::KeyCode::B);
    // The key stays held, so the boost is still running when the steps end and the looped sound
    // must be on beside the start sound.
    rig.Step(3);
    EXPECT_TRUE(engine.boosting);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(engine.boostSnd->IsPlaying()) << "the start";
    EXPECT_TRUE(flames.IsPlaying());
    // A few more steps let the flames emit; an effect that is playing need not have a particle out
    // yet.
    rig.Step(5);
    EXPECT_GT(flames.ParticleCount(), 0);
    rig.Input().ReleaseKey(host::KeyCode::B);
    rig.Step(2);
    EXPECT_FALSE(engine.boosting);
    EXPECT_FALSE(loop->IsPlaying());
    // The same source carries the start and the end sound, so it must be playing after the loop
    // has stopped.
    EXPECT_TRUE(engine.boostSnd->IsPlaying()) << "the end";
    EXPECT_FALSE(flames.IsPlaying());
}

// Effects with nothing to show are switched off, aim and all, and come back on when they have.
TEST(BoostEffects, IdleFlamesAndDustSleepAndWakeWhenThereIsSomethingToShow)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    Motor& engine = *car.FindChild("engine")->GetComponent<Motor>();
    host::ParticleEffect& flames = *engine.boostParticles[0].Get();
    const auto* flameAim = flames.GetGameObject().GetComponent<SprayAim>();
    ASSERT_NE(flameAim, nullptr);
    TireMarkCreate& marks = *rig.Vp(car).wheels[3].Get()->GetGameObject().GetComponent<TireMarkCreate>();
    host::ParticleEffect& dust = *marks.debrisParticles[0];
    rig.Simulate(1.0f); // standing: no boost, no slip
    EXPECT_FALSE(flames.Enabled());
    EXPECT_FALSE(flameAim->Enabled());
    EXPECT_FALSE(dust.Enabled());
    EXPECT_FALSE(marks.sparks->Enabled());

    // A hard launch spins the wheels: the dust wakes and flies.
    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Step(10);
    // Asserted first: without slip over the threshold there would be no dust to wake, and the next
    // checks would prove nothing about the waking.
    ASSERT_GT(std::abs(rig.Vp(car).wheels[3].Get()->forwardSlip), marks.slipThreshold);
    EXPECT_TRUE(dust.Enabled());
    EXPECT_GT(dust.ParticleCount(), 0);

    // Boost wakes the flames; once released and burnt out they sleep again.
    rig.Input().PressKey(host::KeyCode::B);
    rig.Step(5);
    EXPECT_TRUE(flames.Enabled() && flameAim->Enabled());
    EXPECT_GT(flames.ParticleCount(), 0);
    rig.Input().ReleaseKey(host::KeyCode::B);
    // The effect has to stay awake until the last flame has burnt out; a second is long enough for
    // that.
    rig.Simulate(1.0f);
    EXPECT_EQ(flames.ParticleCount(), 0);
    EXPECT_FALSE(flames.Enabled());
    // A new boost lights them again.
    rig.Input().PressKey(host::KeyCode::B);
    rig.Step(5);
    EXPECT_GT(flames.ParticleCount(), 0);
}

// The aim fans an effect out only in the frames it emits in: one playing out its last particles at a
// rate of 0 keeps its turn, and sleeps once they are gone.
TEST(BoostEffects, TheAimTurnsAnEffectOnlyWhileItEmits)
{
    FamilyRig rig;
    rig.LoadFlat();
    host::GameObject& o = rig.World().CreateObject("spray");
    host::ParticleEffect& effect = o.AddComponent<host::ParticleEffect>();
    effect.emissionRate = 0.0f;
    effect.startLifetime = 0.1f;
    const SprayAim& aim = o.AddComponent<SprayAim>();
    // With a rate of 0 these three are the only particles. They live 0.1 s, or five steps, so
    // after the two steps below they are still in the air.
    ASSERT_EQ(effect.Emit(3), 3);
    const host::Quaternion rest = o.GetTransform().LocalRotation();
    rig.Step(2);
    EXPECT_TRUE(o.GetTransform().LocalRotation() == rest) << "nothing emitted, nothing turned";
    EXPECT_TRUE(effect.Enabled() && aim.Enabled()) << "its particles still play out";

    effect.emissionRate = 200.0f;
    // At 200 a second one 0.02 s step is due four particles, so this frame counts as an emitting
    // one.
    rig.Step();
    const host::Quaternion turned = o.GetTransform().LocalRotation();
    EXPECT_FALSE(turned == rest);
    EXPECT_LE(host::Quaternion::Angle(rest, turned), 29.0f) << "within the spread about both cross axes";
    rig.Step();
    EXPECT_FALSE(o.GetTransform().LocalRotation() == turned) << "a new turn each emitting frame";

    effect.emissionRate = 0.0f;
    const host::Quaternion last = o.GetTransform().LocalRotation();
    // Three times the particle lifetime, so the last ones are gone and both components can sleep;
    // the turn stays as the last emitting frame left it.
    rig.Simulate(0.3f);
    EXPECT_TRUE(o.GetTransform().LocalRotation() == last);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.Enabled() || aim.Enabled()) << "played out: asleep";
}

TEST(DebrisAndSparks, CrashSparksFlyAndABareRimThrowsSparksWhereTheTireThrewDust)
{
    DressedOnFlat f;
    VehicleParent& vp = f.Vp();
    ASSERT_NE(vp.sparks.Get(), nullptr);
    EXPECT_EQ(vp.sparks.Get()->GetGameObject().Parent(), nullptr) << "in the world, not dragged with the car";
    const host::Transform& t = f.car->GetTransform();
    host::ContactPoint c;
    // A point at the front of the car and 0.75 m up, given in the car's own frame so that it holds
    // however the car came to stand.
    c.point = t.TransformPoint({0.0f, 0.75f, 2.0f});
    c.normal = -t.Forward();
    f.car->GetComponent<VehicleDamage>()->ApplyDamage(-t.Forward() * 15.0f, std::span(&c, 1), nullptr);
    EXPECT_TRUE(vp.sparks.Get()->IsPlaying());
    EXPECT_LT(Vector3::Distance(vp.sparks.Get()->GetTransform().Position(), c.point), 1e-4f)
        << "at the contact";

    Wheel& w = f.WheelAt(3);
    TireMarkCreate& marks = *w.GetGameObject().GetComponent<TireMarkCreate>();
    ASSERT_EQ(marks.debrisParticles.size(), 1u);
    ASSERT_NE(marks.sparks, nullptr);
    f.rig.World().FindObjectOfType<GroundSurfaceMaster>()->surfaceTypes[0].leaveSparks = true;
    // Wheelspin from a standstill on a hard launch: dust flies, no sparks.
    f.rig.Simulate(1.0f);
    f.rig.Input().SetAxis("Vertical", 1.0f);
    // Ten steps are 0.2 s, short enough to catch the wheels still spinning at the launch.
    f.rig.Step(10);
    ASSERT_GT(std::abs(w.forwardSlip), marks.slipThreshold) << "the launch spins the wheel";
    EXPECT_GT(marks.debrisParticles[0]->emissionRate, 0.0f);
    EXPECT_EQ(marks.sparks->emissionRate, 0.0f);

    // The same launch on a bare rim: sparks instead of dust.
    DressedOnFlat bare;
    Wheel& rim = bare.WheelAt(3);
    TireMarkCreate& rimMarks = *rim.GetGameObject().GetComponent<TireMarkCreate>();
    bare.rig.World().FindObjectOfType<GroundSurfaceMaster>()->surfaceTypes[0].leaveSparks = true;
    // Popped before the settling second, so the car already stands on its rim when the launch
    // begins.
    rim.popped = true;
    bare.rig.Simulate(1.0f);
    bare.rig.Input().SetAxis("Vertical", 1.0f);
    bare.rig.Step(10);
    EXPECT_EQ(rimMarks.debrisParticles[0]->emissionRate, 0.0f);
    EXPECT_GT(rimMarks.sparks->emissionRate, 0.0f) << rim.forwardSlip;
    // The emission rate rises first and the particles follow; five more steps give them time to
    // appear.
    bare.rig.Step(5);
    EXPECT_GT(rimMarks.sparks->ParticleCount(), 0);
}

TEST(LooseWheels, ATornOffWheelRollsAwayAndTheRepairBringsItBack)
{
    DressedOnFlat f;
    host::Rigidbody& body = *f.car->GetComponent<host::Rigidbody>();
    // Saved while all wheels are on; later checks subtract from it and expect the repair to return
    // to exactly this value.
    const float mass = body.Mass();
    f.rig.Input().SetAxis("Vertical", 1.0f);
    f.rig.Simulate(2.5f);
    f.rig.Input().SetAxis("Vertical", 0.0f);
    Wheel& w = f.WheelAt(1); // front right
    const Vector3 at = w.rim->Position();
    // Torn off by a direct call, with no hit, so that the velocity checked below comes from the
    // car's own drive and not from an impact.
    w.Detach();
    host::GameObject* loose = w.detachedWheel.Get();
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->ActiveInHierarchy());
    EXPECT_EQ(loose->Parent(), nullptr);
    EXPECT_EQ(loose->Layer(), GlobalControl::kDetachedPartLayer);
    EXPECT_LT(Vector3::Distance(loose->GetTransform().Position(), at), 1e-4f);
    EXPECT_FALSE(w.rim->GetGameObject().ActiveSelf());
    EXPECT_FALSE(w.sphereColTr->GetGameObject().ActiveSelf()) << "the rim collider goes with it";
    host::Rigidbody& wheelBody = *loose->GetComponent<host::Rigidbody>();
    EXPECT_FLOAT_EQ(wheelBody.Mass(), w.mass);
    // The mass moves with the wheel: what the loose body weighs is taken off the car, so the sum
    // stays the same.
    EXPECT_FLOAT_EQ(body.Mass(), mass - w.mass);
    EXPECT_GT(Vector3::Dot(wheelBody.Velocity(), f.car->GetTransform().Forward()), 3.0f)
        << "thrown on at the car's speed";
    EXPECT_TRUE(loose->GetComponentInChildren<host::MeshRenderer>() != nullptr)
        << "drawn with the wheel's model";

    // Rolling loose allocates nothing per step.
    f.rig.Step(5);
    // Creating the loose wheel may allocate; the five steps before this leave that behind, and the
    // count covers the rolling alone.
    const std::uint64_t before = test_support::CountedAllocations();
    test_support::SetAllocationCounting(true);
    f.rig.Step(50);
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations() - before, 0u);
    f.rig.Simulate(1.0f);
    const Vector3 p = loose->GetTransform().Position();
    EXPECT_LT(p.y, w.tireRadius + 0.3f) << "down on the ground";
    EXPECT_GT(p.y, 0.0f);
    EXPECT_GT(Vector3::Dot(p - at, f.car->GetTransform().Forward()), 3.0f) << "rolled on";

    f.car->GetComponent<VehicleDamage>()->Repair();
    EXPECT_TRUE(w.connected);
    // Switched off and not destroyed, as the second tear below expects to get the same object
    // back.
    EXPECT_FALSE(loose->ActiveSelf());
    EXPECT_TRUE(w.rim->GetGameObject().ActiveSelf());
    EXPECT_TRUE(w.sphereColTr->GetGameObject().ActiveSelf());
    EXPECT_EQ(body.Mass(), mass);
    // A second tear reuses the loose wheel; one heavier than the car leaves a tenth of the car.
    w.mass = 1.0e6f;
    // Plain subtraction would leave the car a negative mass, which a body cannot have, so a tenth
    // of the original is the floor.
    w.Detach();
    EXPECT_EQ(w.detachedWheel.Get(), loose);
    EXPECT_NEAR(body.Mass(), mass * 0.1f, mass * 1e-5f);
    w.Reattach();
    EXPECT_NEAR(body.Mass(), mass, mass * 1e-5f);
}

TEST(LooseWheels, ATornOffHoverUnitFallsLooseAndComesBack)
{
    DressedOnFlat f("hovercraft", 2.0f);
    HoverWheel& unit = *f.Vp().hoverWheels[0].Get();
    host::Rigidbody& body = *f.car->GetComponent<host::Rigidbody>();
    const float mass = body.Mass();
    unit.Detach();
    f.rig.Simulate(1.0f);
    host::Rigidbody* loose = nullptr;
    // The loose unit is picked by its object's name from a list that also holds the hovercraft's
    // own body.
    std::vector<host::Rigidbody*> bodies;
    f.rig.World().FindObjectsOfType(bodies);
    for (host::Rigidbody* b : bodies)
        if (b->GetGameObject().Name() == "Detached Wheel")
            loose = b;
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetGameObject().Layer(), GlobalControl::kDetachedPartLayer);
    EXPECT_LT(loose->Position().y, 0.6f) << "fallen";
    EXPECT_FLOAT_EQ(body.Mass(), mass - unit.mass);
    unit.Reattach();
    EXPECT_FALSE(loose->GetGameObject().ActiveSelf());
    EXPECT_EQ(body.Mass(), mass);
}

TEST(ChaseCamera, PulledInByTheBarrierButNotByTheGroundItStartsOn)
{
    family_test::LabRig labRig;
    ASSERT_NE(labRig.lab, nullptr);
    FamilyRig& rig = labRig.rig;
    scenes::VehicleLabMenu& lab = *labRig.lab;
    host::GameObject& car = *lab.player.Get();
    const CameraControl& cam = *rig.World().FindObjectOfType<CameraControl>();
    EXPECT_EQ(cam.castMask, GlobalControl::CameraCastMask());
    rig.Simulate(2.0f);
    // The baseline in the open, measured after two seconds so that the camera has had time to
    // settle behind the car.
    const float open = Vector3::Distance(cam.GetTransform().Position(), car.GetTransform().Position());
    EXPECT_GT(open, cam.distance * 0.9f) << "open ground: the camera keeps its distance";
    // Parked with its tail to the barrier, the camera comes in front of the wall.
    car.GetTransform().SetPositionAndRotation({0.0f, 0.4f, 78.0f}, host::Quaternion::Identity());
    // Moving the transform does not by itself stop the body, so its velocity is cleared to keep
    // the car parked.
    car.GetComponent<host::Rigidbody>()->SetVelocity(Vector3::Zero());
    rig.Simulate(2.0f);
    const Vector3 c = cam.GetTransform().Position();
    // The car faces +z from z = 78, so its camera would otherwise sit at a smaller z, beyond the
    // barrier; above 75.5 leaves it about 2.5 m behind the car at most.
    EXPECT_GT(c.z, 75.5f) << "on the car's side of the barrier";
    EXPECT_LT(Vector3::Distance(c, car.GetTransform().Position()), open * 0.7f);
}

TEST(LooseWheels, TheLabsCarLosesAFrontWheelInABarrierHitAndTheResetPutsItBack)
{
    family_test::LabRig labRig;
    ASSERT_NE(labRig.lab, nullptr);
    FamilyRig& rig = labRig.rig;
    scenes::VehicleLabMenu& lab = *labRig.lab;
    host::GameObject& car = *lab.player.Get();
    // About 70 km/h square into the barrier, past the crates.
    car.GetTransform().SetPositionAndRotation({0.0f, 0.4f, 62.0f}, host::Quaternion::Identity());
    car.GetComponent<host::Rigidbody>()->SetVelocity({0.0f, 0.0f, 20.0f});
    // The barrier is some 13 m ahead, about 0.7 s at 20 m/s, so the crash and the wheel coming off
    // both fit into 1.5 s.
    rig.Simulate(1.5f);
    int lost = 0;
    for (const host::Handle<Wheel>& h : rig.Vp(car).wheels)
        lost += h.Get()->connected ? 0 : 1;
    // One lost wheel is enough, since how many come off depends on how the car strikes.
    EXPECT_GE(lost, 1);
    EXPECT_NE(lab.statusText.Get()->text.find("wheels lost"), std::string::npos);
    ASSERT_TRUE(host::UiSystem::PressButton(rig.World(), "LabReset")); // as a player's click
    // Gives the menu time to write its status text again after the reset.
    rig.Simulate(0.5f);
    for (const host::Handle<Wheel>& h : rig.Vp(car).wheels)
        EXPECT_TRUE(h.Get()->connected);
    EXPECT_EQ(lab.statusText.Get()->text.find("wheels lost"), std::string::npos);
}
