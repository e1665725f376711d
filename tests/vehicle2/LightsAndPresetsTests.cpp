// Lamps, drive presets and the frame counter: brake and reverse lamps from the pedals and motion,
// blinker phases, shared light sources, a lamp dark while its glass is broken and lit after the
// repair, presets applied through the rig's change button, wrapping and refusing nothing harmful.
#include "FamilyRig.h"

#include "vehicle2/LightController.h"
#include "vehicle2/PerformanceStats.h"
#include "vehicle2/PropertyToggleSetter.h"
#include "vehicle2/ShatterPart.h"
#include "vehicle2/SteeringControl.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/SuspensionProperties.h"
#include "vehicle2/Transmission.h"
#include "vehicle2/VehicleDamage.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleLight.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/Text.h"

#include <gtest/gtest.h>

using family_test::FamilyRig;
using family_test::LoadAsset;
using host::Vector3;

namespace
{
// Checks lamps, drive presets and the frame counter, the first two on a car standing on flat
// ground. A lamp test sets a pedal, a switch or a lamp's partner directly and then reads what the
// LightController makes of it: on, halfOn, and whether the real light source is enabled. Glass is
// broken through ShatterPart or a damaging hit and mended by VehicleDamage::Repair. The preset
// test goes through the simulated button and reads the parts the setter writes to; the frame
// counter needs no car.
struct LampFixture
{
    LampFixture()
    {
        rig.LoadFlat();
        car = &rig.AddVehicle(LoadAsset("car"), {0.0f, 0.3f, 0.0f});
        lights = car->GetComponent<LightController>();
        rig.Simulate(0.5f);
    }
    VehicleParent& Vp() { return rig.Vp(*car); }
    FamilyRig rig;
    host::GameObject* car = nullptr;
    LightController* lights = nullptr;
};
} // namespace

TEST(LampRules, BrakeLampsFromPedalsAndMotion)
{
    LampFixture f;
    VehicleParent& vp = f.Vp();
    struct Case
    {
        bool axisIsBrake, brakeIsReverse;
        float accel, brake, forward;
        bool lit;
    };
    // The throttle counts as braking when the car rolls back at 3 m/s but not at 0.5, so a small
    // backward creep leaves the lamps dark. With brakeIsReverse the brake pedal lights them at +5
    // but not at -5, where it is the reverse throttle; without it, 0.3 of brake lights them even
    // at a standstill. A negative accel lights them where the accel axis doubles as the brake.
    for (const Case c : {Case{false, true, 1.0f, 0.0f, -3.0f, true}, Case{false, true, 1.0f, 0.0f, -0.5f, false},
                         Case{false, true, 0.0f, 1.0f, 5.0f, true}, Case{false, true, 0.0f, 1.0f, -5.0f, false},
                         Case{true, true, -0.5f, 0.0f, 5.0f, true}, Case{true, true, 0.5f, 0.0f, 5.0f, false},
                         Case{false, false, 0.0f, 0.3f, 0.0f, true}})
    {
        vp.accelAxisIsBrake = c.axisIsBrake;
        vp.brakeIsReverse = c.brakeIsReverse;
        vp.accelInput = c.accel;
        vp.brakeInput = c.brake;
        vp.burnout = 0.0f;
        vp.localVelocity = {0.0f, 0.0f, c.forward};
        // Asked directly without a step, since a step could write its own values over the inputs
        // and velocity just set.
        EXPECT_EQ(f.lights->BrakeLampsLit(), c.lit) << c.accel << " " << c.brake << " " << c.forward;
    }
}

TEST(LampRules, LowBeamAndBrakingAreToldApartAndBlinkersAlternate)
{
    LampFixture f;
    VehicleLight& tail = *f.lights->brakeLights[0];
    VehicleLight& head = *f.lights->headlights[0];
    f.lights->headlightsOn = true; // low beam
    f.rig.Step();
    EXPECT_TRUE(head.halfOn);
    EXPECT_FALSE(head.on) << "low beam lights the glass only";
    EXPECT_FALSE(head.targetLight->Enabled());
    EXPECT_TRUE(tail.halfOn) << "tail lamps glow with the head lamps";
    EXPECT_FALSE(tail.on) << "but are not brake lamps";
    f.lights->highBeams = true;
    f.rig.Step();
    EXPECT_TRUE(head.on);
    EXPECT_TRUE(head.targetLight->Enabled()) << "a lamp without a partner switches its own light";

    f.lights->rightBlinkersOn = true;
    f.lights->RightBlinkers = {&tail};
    // The tail lamp now serves as a blinker alone; left in the brake list it would get a second
    // state from there.
    f.lights->brakeLights.clear();
    int changes = 0;
    bool last = f.lights->blinkerIntervalOn;
    for (int i = 0; i < 50; ++i) // 1 s
    {
        f.rig.Step();
        changes += f.lights->blinkerIntervalOn != last ? 1 : 0;
        last = f.lights->blinkerIntervalOn;
    }
    // 50 steps are 1 s, and 1 / 0.3 is 3.3, so three or four changes fit, depending on where the
    // interval starts.
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 4) << "about every 0.3 s";
    f.lights->rightBlinkersOn = false;
    f.rig.Step();
    EXPECT_FALSE(f.lights->blinkerIntervalOn);
}

TEST(LampRules, SharedLightForALitPairAndOwnLightsOtherwise)
{
    LampFixture f;
    VehicleLight& a = *f.lights->headlights[0];
    VehicleLight& b = *f.lights->headlights[1];
    host::Light& shared = f.rig.World().CreateObject("Shared").AddComponent<host::Light>();
    a.sharedLight = b.sharedLight = &shared;
    // Each lamp names the other as its partner. While both are lit the shared source stands in for
    // both of their own lights; once one breaks, the shared one goes out and the survivor has to
    // switch on its own.
    a.sharer = &b;
    b.sharer = &a;
    f.lights->highBeams = true;
    f.rig.Step();
    EXPECT_TRUE(shared.Enabled());
    EXPECT_FALSE(a.targetLight->Enabled());
    EXPECT_FALSE(b.targetLight->Enabled());
    a.GetGameObject().GetComponent<ShatterPart>()->Shatter();
    f.rig.Step();
    EXPECT_FALSE(shared.Enabled());
    EXPECT_FALSE(a.targetLight->Enabled()) << "broken: dark";
    EXPECT_TRUE(b.targetLight->Enabled()) << "its partner shines on its own";
}

TEST(LampRules, BrokenGlassIsDarkUntilTheRepair)
{
    LampFixture f;
    VehicleLight& head = *f.lights->headlights[1];
    f.lights->highBeams = true;
    f.rig.Step();
    ASSERT_TRUE(head.targetLight->Enabled());
    // A hard hit right at the lamp breaks its glass.
    const host::Transform& t = f.car->GetTransform();
    host::ContactPoint c;
    c.point = head.GetTransform().Position();
    // The normal and the damage vector both point backward, as in a head-on hit, and the contact
    // lies at the lamp so that its glass is within reach.
    c.normal = -t.Forward();
    f.car->GetComponent<VehicleDamage>()->ApplyDamage(-t.Forward() * 40.0f, std::span(&c, 1), nullptr);
    f.rig.Step();
    EXPECT_TRUE(head.shattered);
    EXPECT_FALSE(head.targetLight->Enabled());
    EXPECT_EQ(head.rend->SharedMaterial(), head.GetGameObject().GetComponent<ShatterPart>()->brokenMaterial.get());
    f.car->GetComponent<VehicleDamage>()->Repair();
    f.rig.Step();
    EXPECT_FALSE(head.shattered);
    EXPECT_TRUE(head.targetLight->Enabled()) << "lit again";
    EXPECT_EQ(head.rend->SharedMaterial(), head.onMaterial.get());
}

TEST(PresetRules, ChangeButtonAppliesSteeringSkidDriveAndSwitchesAndWraps)
{
    LampFixture f;
    PropertyToggleSetter& setter = *f.car->GetComponent<PropertyToggleSetter>();
    SteeringControl& steering = *f.car->GetComponent<SteeringControl>();
    Transmission& box = *f.car->FindChild("transmission")->GetComponent<Transmission>();
    Suspension& rear = *setter.suspensionProperties[3].Get()->sus.Get();
    auto press = [&] {
        f.rig.Input().PressButton("Preset");
        f.rig.Step();
        // The release needs its own step, or the next press would not be seen as a new one.
        f.rig.Input().ReleaseButton("Preset");
        f.rig.Step();
    };
    struct Expect
    {
        int preset;
        bool limit, skid, rearSteers, rearSkidBrake;
    };
    // Starting from preset 0, three presses give 1, 2 and then 0 again.
    for (const Expect e : {Expect{1, true, true, false, true}, Expect{2, false, false, true, false}, Expect{0, true, false, false, false}})
    {
        press();
        EXPECT_EQ(setter.currentPreset, e.preset);
        EXPECT_EQ(steering.limitSteer, e.limit) << e.preset;
        EXPECT_EQ(box.skidSteerDrive, e.skid) << e.preset;
        EXPECT_EQ(rear.steerEnabled, e.rearSteers) << e.preset;
        EXPECT_EQ(rear.skidSteerBrake, e.rearSkidBrake) << e.preset;
    }
    // A negative index counts back from the last; switches beyond a toggle set are ignored.
    setter.presets[2].wheels[0].preset.push_back(true);
    setter.presets[2].wheels[0].preset.push_back(true);
    // With three presets, -1 becomes 3 - 1 = 2. The two extra switches on wheel 0 have no property
    // to act on and leave the count at four.
    setter.ChangePreset(-1);
    EXPECT_EQ(setter.currentPreset, 2);
    EXPECT_EQ(setter.suspensionProperties[0].Get()->properties.size(), 4u);
    host::LogCapture log;
    setter.presets.clear();
    setter.ChangePreset(1);
    setter.ChangePreset(-3);
    EXPECT_EQ(setter.currentPreset, 2) << "no presets: nothing changes";
    // Two calls give one warning: the second is silent.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
}

TEST(FrameCounter, ShowsFramesOncePerSecond)
{
    FamilyRig rig;
    rig.LoadFlat();
    host::GameObject& o = rig.World().CreateObject("Stats");
    host::Text& label = o.AddComponent<host::Text>();
    PerformanceStats& stats = o.AddComponent<PerformanceStats>();
    stats.fpsText = host::Handle<host::Text>(&label);
    rig.Step(2);
    EXPECT_EQ(label.text, "FPS: 0");
    rig.Step(50); // one second of 0.02 s frames
    // Adding up 0.02 s frames in floating point can shift the one-second mark by a frame, hence
    // the two accepted values.
    EXPECT_TRUE(label.text == "FPS: 49" || label.text == "FPS: 50") << label.text;
}
