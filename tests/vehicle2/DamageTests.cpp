// Impact damage: the falloff, the refusals, dents bounded by their cap and undone exactly by the
// repair, lighter bodies, glass, loose parts and torn-off wheels; a crash into a wall driven through
// the input rig and mended by the reset button.
#include "FamilyRig.h"

#include "vehicle2/DetachablePart.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/Motor.h"
#include "vehicle2/ShatterPart.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleDamage.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using family_test::FamilyRig;
using family_test::LoadAsset;
using host::Vector3;

namespace
{
// Puts one vehicle on flat ground, at rest, and hits it through ApplyDamage with hand-made
// contacts. No real collision is needed, so the place and speed of each hit are exact and the dent
// can be checked against the formula.
struct DamageFixture
{
    explicit DamageFixture(const char* file = "car")
    {
        // The scene has to be loaded before the vehicle is added to it. The second of simulation
        // then lets the car drop from 0.3 m and settle, so that measurements start from rest.
        rig.LoadFlat();
        car = &rig.AddVehicle(LoadAsset(file), {0.0f, 0.3f, 0.0f});
        damage = car->GetComponent<VehicleDamage>();
        rig.Simulate(1.0f);
    }
    // The chassis shell (first listed mesh) and its vertices now.
    host::Mesh& Shell() { return *damage->deformMeshes[0].Get()->mesh; }
    // A hit square on the nose at speed (m/s), the other side's relative velocity pointing back into the car.
    void HitNose(float speed, host::Rigidbody* other = nullptr, float height = 0.75f, host::Collider* with = nullptr)
    {
        // The point is given in the car's own space, so the settled height or tilt of the car does
        // not shift the place of the hit. Normal and velocity both point backwards along the car,
        // as from an obstacle met head on.
        const host::Transform& t = car->GetTransform();
        host::ContactPoint c;
        c.point = t.TransformPoint({0.0f, height, 2.0f});
        c.normal = -t.Forward();
        c.otherCollider = with;
        damage->ApplyDamage(-t.Forward() * speed, std::span(&c, 1), other);
    }
    // Largest distance a shell vertex has travelled since the snapshot. The snapshot must be a
    // copy taken from the same shell, because vertices are paired by index; an untouched shell
    // gives exactly 0.
    float MaxMove(const std::vector<Vector3>& before)
    {
        float m = 0.0f;
        for (std::size_t i = 0; i < before.size(); ++i)
            m = std::max(m, Vector3::Distance(before[i], Shell().Vertices()[i]));
        return m;
    }
    Motor& Engine() { return *car->FindChild("engine")->GetComponent<Motor>(); }
    // The rig owns the world, so the two pointers below are borrowed and stay usable only while
    // the rig lives.
    FamilyRig rig;
    host::GameObject* car = nullptr;
    VehicleDamage* damage = nullptr;
};
} // namespace

TEST(DamageRules, FalloffReachesAboutOneMetreAtTwentyMetresPerSecond)
{
    // strength 0.5, factor 1, 20 m/s: D = 10, P = (0.5 sqrt 10)^1.5.
    const float p = std::pow(0.5f * std::sqrt(10.0f), 1.5f);
    // 20 m/s times (1 - 0.5) gives D = 10; its root is 3.162, half of that 1.581, and 1.581 to the
    // power 1.5 is 1.988.
    EXPECT_NEAR(p, 1.988f, 1e-3f);
    EXPECT_GT(VehicleDamage::Falloff(p, 1.0f), 0.001f);
    // At 1 m the falloff is a thousandth of P, and at 2 m it is below 0.001, so that level is
    // crossed somewhere between the two distances.
    EXPECT_NEAR(VehicleDamage::Falloff(p, 1.0f), 0.00199f, 1e-5f);
    EXPECT_LT(VehicleDamage::Falloff(p, 2.0f), 0.001f);
    EXPECT_LE(VehicleDamage::CappedFalloff(p, 0.01f), 0.01f * p) << "capped near the contact";
    EXPECT_TRUE(std::isfinite(VehicleDamage::Falloff(p, 0.0f))) << "defined right at the contact";
}

// Each case has a single reason for refusal and gets a new car, so that one refusal cannot hide
// the failure of another. Strength 1 refuses because D becomes 20 times (1 - 1), which is 0.
TEST(DamageRules, WeakLateIgnoredOrIndestructibleHitsChangeNothing)
{
    struct Case
    {
        const char* what;
        float strength, speed, height;
        bool masked, secondWithinGap;
    };
    for (const Case c : {Case{"indestructible", 1.0f, 20.0f, 0.75f, false, false},
                         Case{"1 m/s is not above the threshold", 0.5f, 1.0f, 0.75f, false, false},
                         Case{"below the ignore height", 0.5f, 20.0f, -0.1f, false, false},
                         Case{"outside the damage mask", 0.5f, 20.0f, 0.75f, true, false},
                         Case{"within the gap after a hit", 0.5f, 20.0f, 0.75f, false, true}})
    {
        DamageFixture f;
        f.damage->strength = c.strength;
        host::GameObject& wall = f.rig.World().CreateObject("Wall");
        wall.SetLayer(12);
        host::BoxCollider& box = wall.AddComponent<host::BoxCollider>();
        // The mask is static and outlives the fixture. It is put back before the expectations,
        // otherwise the masked case would change the cases and tests that follow.
        const host::LayerMask saved = GlobalControl::damageMaskStatic;
        if (c.masked)
            GlobalControl::damageMaskStatic &= ~host::LayerBit(12);
        // The first hit is meant to dent the car, so the snapshot comes after it. No frame runs
        // between the two hits, which keeps the second one inside the time gap.
        if (c.secondWithinGap)
            f.HitNose(1.0e-3f + 20.0f);
        const std::vector<Vector3> before = f.Shell().Vertices();
        const float health = f.Engine().health;
        f.HitNose(c.speed, nullptr, c.height, &box);
        GlobalControl::damageMaskStatic = saved;
        EXPECT_EQ(f.MaxMove(before), 0.0f) << c.what;
        EXPECT_EQ(f.Engine().health, health) << c.what;
    }
}

TEST(DamageRules, DentIsBoundedAndRepairRestoresEveryVertexExactly)
{
    DamageFixture f;
    // This puts the engine about 0.52 m from the contact at (0, 0.75, 2): 0.15 m lower and 0.5 m
    // further back, well within reach of the hit.
    f.car->FindChild("engine")->GetTransform().SetLocalPosition({0.0f, 0.6f, 1.5f}); // under the bonnet
    const std::vector<Vector3> initial = f.Shell().Vertices();
    f.HitNose(20.0f);
    const float p = std::pow(0.5f * std::sqrt(10.0f), 1.5f);
    const float moved = f.MaxMove(initial);
    // With P = 1.988 the bound is 3.988 times 0.01988, or about 0.079 m. The small addend only
    // absorbs rounding.
    EXPECT_GT(moved, 0.0f);
    // One contact: the push (at most P) plus the seam term (at most 2 with noise) times the cap.
    EXPECT_LE(moved, (p + 2.0f) * 0.01f * p + 1e-6f);
    EXPECT_LT(f.Engine().health, 1.0f) << "the engine sits near the nose";
    // Far from the nose (the rear face) nothing moved.
    for (std::size_t i = 0; i < initial.size(); ++i)
    {
        if (initial[i].z < -1.0f)
        {
            ASSERT_EQ(initial[i], f.Shell().Vertices()[i]);
        }
    }
    f.rig.Simulate(0.2f);
    f.damage->Repair();
    // The comparison is exact, with no tolerance, so a repair that leaves even a rounding error in
    // one vertex fails here.
    EXPECT_EQ(f.Shell().Vertices(), initial);
    EXPECT_EQ(f.Engine().health, 1.0f);
}

// Compares two dents from the same hit, one with another body of three times the car's mass and
// one with half of it. The heavy body must count as a share of 1 at most: without that limit the
// dents would differ by a factor of 6 instead of 2.
TEST(DamageRules, ALighterBodyHalvesTheDent)
{
    auto dent = [](float otherMassShare) {
        DamageFixture f;
        host::GameObject& ball = f.rig.World().CreateObject("Ball");
        host::Rigidbody& body = ball.AddComponent<host::Rigidbody>();
        body.SetMass(f.car->GetComponent<host::Rigidbody>()->Mass() * otherMassShare);
        const std::vector<Vector3> before = f.Shell().Vertices();
        // Noise is off so that the two dents differ by the mass share alone and can be compared to
        // within a thousandth.
        f.damage->usePerlinNoise = false;
        f.HitNose(20.0f, &body);
        return f.MaxMove(before);
    };
    const float heavy = dent(3.0f), half = dent(0.5f);
    EXPECT_GT(heavy, 0.0f);
    EXPECT_NEAR(half, heavy * 0.5f, heavy * 1e-3f);
}

TEST(DamageRules, GlassBreaksAndComesBackWithTheRepair)
{
    DamageFixture f;
    host::GameObject& shell = f.damage->deformMeshes[0].Get()->GetGameObject();
    host::MeshRenderer& glassLook = shell.AddComponent<host::MeshRenderer>();
    ShatterPart& glass = shell.AddComponent<ShatterPart>();
    glass.breakForce = 1.0f;
    f.HitNose(60.0f);
    EXPECT_TRUE(glass.shattered);
    // The flag alone is not enough: the renderer must be switched off as well, and the repair has
    // to bring both back.
    EXPECT_FALSE(glassLook.Enabled());
    f.damage->Repair();
    EXPECT_FALSE(glass.shattered);
    EXPECT_TRUE(glassLook.Enabled());
}

TEST(DamageRules, BentSuspensionJamsAndTearsOffTheWheelAndRepairPutsItBack)
{
    DamageFixture f;
    host::Rigidbody& body = *f.car->GetComponent<host::Rigidbody>();
    const float mass = body.Mass();
    Wheel& wheel = *f.rig.Vp(*f.car).wheels[0].Get(); // front left
    Suspension& mount = *wheel.GetGameObject().Parent()->GetComponent<Suspension>();
    const host::Quaternion straight = mount.GetTransform().LocalRotation();
    wheel.mass = 40.0f;
    const host::Transform& t = f.car->GetTransform();
    host::ContactPoint c;
    // The contact lies 0.3 m ahead of the front left mount and 0.2 m outboard of it, about 0.36 m
    // away, so this corner takes the blow.
    c.point = mount.GetTransform().Position() + t.Forward() * 0.3f + t.Right() * -0.2f;
    c.normal = -t.Forward();
    f.damage->ApplyDamage(-t.Forward() * 60.0f, std::span(&c, 1), nullptr);
    EXPECT_TRUE(mount.jammed);
    EXPECT_FALSE(wheel.connected) << "torn off";
    EXPECT_GT(wheel.damage, 0.0f);
    // The body gives up the wheel's mass when the wheel comes off. The 40 was set on the wheel
    // after the body's mass was read, so the expected loss is known.
    EXPECT_NEAR(body.Mass(), mass - 40.0f, 1e-3f);
    f.rig.Step();
    f.damage->Repair();
    EXPECT_TRUE(wheel.connected);
    EXPECT_FALSE(mount.jammed);
    EXPECT_EQ(wheel.damage, 0.0f);
    EXPECT_EQ(body.Mass(), mass) << "the wheel's mass comes back once, exactly";
    EXPECT_EQ(mount.GetTransform().LocalRotation(), straight);
    // The wheel is already connected now, so a repair that added its mass without checking for
    // that would leave the car 40 too heavy.
    f.damage->Repair();
    EXPECT_EQ(body.Mass(), mass) << "a second repair adds nothing";
}

// Runs a bumper through the ways it can leave the car. Only a part that may come loose and has a
// joint keeps a hinge; all four cases end detached and without a parent, and the repair must undo
// each of them.
TEST(DamageRules, LoosePartsHangOnTheirHingeFallOffAndNeverEmptyTheBody)
{
    struct Case
    {
        const char* what;
        float looseForce, partMass;
        bool joints, hinged;
    };
    for (const Case c : {Case{"hangs on its hinge", 0.0f, 20.0f, true, true},
                         Case{"no joints: falls off", 0.0f, 20.0f, false, false},
                         Case{"never loose: breaks off", -1.0f, 20.0f, true, false},
                         Case{"heavier than the car", -1.0f, 1.0e6f, false, false}})
    {
        DamageFixture f;
        host::Rigidbody& body = *f.car->GetComponent<host::Rigidbody>();
        const float mass = body.Mass();
        host::GameObject& bumper = f.rig.World().CreateObject("Bumper", f.car->FindChild("Body"));
        bumper.GetTransform().SetLocalPosition({0.0f, 0.6f, 2.05f});
        bumper.AddComponent<host::BoxCollider>().SetSize({1.6f, 0.2f, 0.1f});
        DetachablePart& part = bumper.AddComponent<DetachablePart>();
        part.looseForce = c.looseForce;
        part.breakForce = 1.0f;
        part.mass = c.partMass;
        if (c.joints)
            part.joints.push_back(PartJoint{{0.8f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
        // The part is added after the car was built, so it is entered by hand. The two lists run
        // in parallel, and both need the entry at the same index.
        f.damage->displaceParts.push_back(bumper.GetHandle());
        f.damage->initialPartPositions.push_back(bumper.GetTransform().LocalPosition());
        // The height of 0.6 matches the bumper's own, which puts the contact within 0.05 m of its
        // centre.
        f.HitNose(40.0f, nullptr, 0.6f);
        EXPECT_TRUE(part.detached) << c.what;
        EXPECT_EQ(part.hinge != nullptr, c.hinged) << c.what;
        EXPECT_EQ(bumper.Parent(), nullptr) << c.what;
        EXPECT_GT(body.Mass(), 0.0f) << c.what;
        // Taking off the full 1.0e6 would make the car's mass negative, so at least a tenth of the
        // original mass has to remain.
        EXPECT_GE(body.Mass(), mass * 0.1f - 1e-3f) << c.what;
        f.rig.Simulate(0.5f);
        f.damage->Repair();
        f.rig.Step();
        EXPECT_FALSE(part.detached) << c.what;
        EXPECT_EQ(bumper.Parent(), f.car->FindChild("Body")) << c.what;
        EXPECT_EQ(bumper.GetComponent<host::Rigidbody>(), nullptr) << c.what;
        // In the heavy case the repair must give back what was really taken, not the part's
        // nominal mass, or the car would end up far too heavy.
        EXPECT_NEAR(body.Mass(), mass, mass * 1e-6f) << c.what;
    }
}

TEST(DamageRules, HoverUnitTornOffStopsFloatingAndComesBack)
{
    DamageFixture f("hovercraft");
    HoverWheel& unit = *f.rig.Vp(*f.car).hoverWheels[0].Get(); // front left
    const host::Transform& t = f.car->GetTransform();
    host::ContactPoint c;
    c.point = unit.GetTransform().Position() + t.Forward() * 0.2f;
    c.normal = -t.Forward();
    f.damage->ApplyDamage(-t.Forward() * 80.0f, std::span(&c, 1), nullptr);
    EXPECT_FALSE(unit.connected);
    // The connection is lost at once, but the grounded state is checked only after a frame has
    // run, both here and after the repair.
    f.rig.Step();
    EXPECT_FALSE(unit.grounded) << "a torn-off unit does not float";
    f.damage->Repair();
    f.rig.Step();
    EXPECT_TRUE(unit.connected);
    EXPECT_TRUE(unit.grounded);
}

TEST(DamageScenario, WallCrashDentsTheNoseAndTheResetButtonMendsIt)
{
    DamageFixture f;
    host::GameObject& wall = f.rig.World().CreateObject("Wall");
    wall.GetTransform().SetPosition({0.0f, 1.5f, 40.0f});
    wall.AddComponent<host::BoxCollider>().SetSize({20.0f, 3.0f, 1.0f});
    const std::vector<Vector3> initial = f.Shell().Vertices();
    f.rig.Input().SetAxis("Vertical", 1.0f);
    float top = 0.0f;
    // The wall's near face is at z = 39.5 and the nose is about 2 m ahead of the car's origin, so
    // the throttle is held until roughly half a metre before contact. The 400 frames, 8 seconds,
    // keep a stuck car from looping forever.
    for (int i = 0; i < 400 && f.car->GetTransform().Position().z < 37.0f; ++i)
    {
        f.rig.Step();
        top = std::max(top, f.rig.Vp(*f.car).velMag);
    }
    f.rig.Input().SetAxis("Vertical", 0.0f);
    f.rig.Simulate(1.0f);
    // Without a real run-up the dent checks below would mean nothing, so the test stops here if
    // the car was too slow.
    ASSERT_GT(top, 10.0f);
    const float moved = f.MaxMove(initial);
    EXPECT_GT(moved, 0.001f) << "dented";
    // Each processed contact moves a vertex by at most (P + 2) x 0.01 P at the capped speed.
    const float d = f.damage->damageFactor * f.damage->maxCollisionMagnitude * (1.0f - f.damage->strength);
    const float p = std::pow(0.5f * std::sqrt(d), 1.5f);
    // The factor of 3 leaves room for three impacts, each with the full number of contact points,
    // during the second after the crash.
    EXPECT_LT(moved, 3.0f * f.damage->maxCollisionPoints * (p + 2.0f) * 0.01f * p);
    EXPECT_LT(moved, 0.5f) << "a dent, not a different car";
    // The button has to be down while a frame runs for the car to notice it, hence the step
    // between press and release.
    f.rig.Input().PressButton("Reset Position");
    f.rig.Step();
    f.rig.Input().ReleaseButton("Reset Position");
    f.rig.Step();
    EXPECT_EQ(f.Shell().Vertices(), initial);
}
