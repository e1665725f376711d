// Impact notifications: contacts gathered within the notification interval are reported once, with
// their averaged point and velocity; strong collisions are remembered even without processing.

#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Random.h"
#include "host/physics/CollisionListener.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

struct ImpactRecord
{
    int count = 0;
    Vector3 position;
    Vector3 velocity;
    bool hard = false;
    VehicleController* current = nullptr;
};

class VehicleImpactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::SetGlobalSeed(1234);
        rig.AddGround();
        VehicleSettings settings;
        settings.processContacts = true;
        car = &rig.AddCar(settings, {0.0f, 0.05f, 0.0f});
        car->onImpact.push_back(
            [this]
            {
                ++record.count;
                record.position = VehicleController::current->localImpactPosition();
                record.velocity = VehicleController::current->localImpactVelocity();
                record.hard = VehicleController::current->isHardImpact();
                record.current = VehicleController::current;
            });
    }

    VehicleTestRig rig;
    VehicleController* car = nullptr;
    ImpactRecord record;
};

TEST_F(VehicleImpactTest, TwoCollisionsWithinTheIntervalGiveOneAveragedNotification)
{
    // Game time starts at 0 and the gate opens impactInterval (0.2 s) after it: still closed now.
    ASSERT_LT(rig.World().GetTime().time, car->impactInterval);
    const host::Transform& root = rig.CarRoot().GetTransform();

    // The car is at rest, so the approach speed along the normal is 0: the speed of the newly begun
    // collision (above impactMinSpeed) is what makes these impacts.
    FakeCollision first(root.TransformPoint({0.0f, 0.5f, 2.0f}), -root.Forward(),
                        root.TransformDirection({0, 0, -6}));
    FakeCollision second(root.TransformPoint({1.0f, 0.5f, 0.0f}), -root.Right(),
                         root.TransformDirection({-4, 0, 0}));
    car->OnCollisionEnter(first.collision);
    rig.Step();
    car->OnCollisionEnter(second.collision);
    rig.Step();
    EXPECT_EQ(record.count, 0) << "the gate is still closed";

    while (rig.World().GetTime().time < car->impactInterval + 0.02f)
        rig.Step();
    ASSERT_EQ(record.count, 1);
    EXPECT_EQ(record.current, car) << "current names the notifying controller";
    EXPECT_EQ(VehicleController::current, nullptr) << "and is cleared afterwards";
    EXPECT_NEAR(record.position.x, 0.5f, 0.02f);
    EXPECT_NEAR(record.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(record.position.z, 1.0f, 0.02f);
    EXPECT_NEAR(record.velocity.x, -2.0f, 1e-3f);
    EXPECT_NEAR(record.velocity.z, -3.0f, 1e-3f);
    EXPECT_TRUE(record.hard) << "no ground material: hardness 0 counts as hard";

    // The sums are reset; nothing more is reported without new impacts.
    rig.Simulate(1.0f);
    EXPECT_EQ(record.count, 1);
}

TEST_F(VehicleImpactTest, TheNextNotificationWaitsForTheRandomisedInterval)
{
    const host::Transform& root = rig.CarRoot().GetTransform();
    rig.Simulate(0.3f); // gate open
    FakeCollision hit(root.TransformPoint({0.0f, 0.5f, 2.0f}), -root.Forward(),
                      root.TransformDirection({0, 0, -6}));
    car->OnCollisionEnter(hit.collision);
    rig.Step();
    ASSERT_EQ(record.count, 1);
    const float notified = rig.World().GetTime().time;

    // The next gate opens between 0.2 * (1 - 0.4) and 0.2 * (1 + 0.4) s after the notification.
    car->OnCollisionEnter(hit.collision);
    float reported = -1.0f;
    for (int i = 0; i < 30 && reported < 0.0f; ++i)
    {
        rig.Step();
        if (record.count == 2)
            reported = rig.World().GetTime().time;
    }
    ASSERT_GT(reported, 0.0f);
    EXPECT_GE(reported - notified, 0.12f - 0.021f);
    EXPECT_LE(reported - notified, 0.28f + 0.021f);
}

TEST_F(VehicleImpactTest, WeakContactsAreDragNotImpacts)
{
    rig.Simulate(0.3f);
    const host::Transform& root = rig.CarRoot().GetTransform();
    // Relative speed below impactMinSpeed and no approach: a sliding contact.
    FakeCollision scrape(root.TransformPoint({0.9f, 0.4f, 0.0f}), -root.Right(),
                         root.TransformDirection({0, 0, 1}));
    car->OnCollisionEnter(scrape.collision);
    rig.Step(20);
    EXPECT_EQ(record.count, 0);
}

TEST(VehicleImpactGate, StrongCollisionsAreRememberedWithoutContactProcessing)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    int notifications = 0;
    car.onImpact.push_back([&] { ++notifications; });
    rig.Simulate(0.5f);
    FakeCollision crash(rig.CarRoot().GetTransform().Position(), Vector3::Up(), {0.0f, 0.0f, 10.0f});
    car.OnCollisionEnter(crash.collision);
    EXPECT_FLOAT_EQ(car.lastStrongImpactTime(), rig.World().GetTime().time);
    rig.Simulate(1.0f);
    EXPECT_EQ(notifications, 0) << "processContacts is off";
}

} // namespace
} // namespace Kestrel::test
