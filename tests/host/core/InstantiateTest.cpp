/*
 * Checks that instantiating an object copies its whole tree and yields something independent of
 * the source. A template car with a body and a wheel is built, copied at a spawn pose, and the
 * copy is compared with the original in values, handles, callbacks and pose. The smaller tests
 * cover a child that was switched off and a copy made from an ordinary scene object.
 */
#include "host/core/World.h"

#include <gtest/gtest.h>

namespace
{

class Wheel : public host::ComponentOf<Wheel>
{
public:
    float radius = 0.3f;
};

// Holds one handle of each kind a copy must deal with: to a component inside the tree, to an
// object inside it, and to an object outside it. Inner handles have to point into the copy, the
// outer one stays as it is.
class Car : public host::ComponentOf<Car>
{
public:
    float maxDriveForce = 1000.0f;
    std::vector<host::Handle<Wheel>> wheels;
    host::Handle<host::GameObject> body;
    host::Handle<host::GameObject> outside; // points outside the template: kept as is
    int awakeCount = 0;
    bool wheelsFoundInAwake = false;
    void Awake() override
    {
        ++awakeCount;
        // Records what Awake could see at that moment. Looking at the handles after Instantiate
        // returns would not show whether they were filled before or after the callback.
        wheelsFoundInAwake = !wheels.empty() && wheels.front().Get() != nullptr;
    }
};

TEST(Instantiate, CopiesTreeComponentsValuesAndRemapsHandles)
{
    host::World world;
    host::GameObject& marker = world.CreateObject("StartMarker");
    host::GameObject& prefab = world.CreateTemplate("Car0");
    prefab.SetTag("Player");
    prefab.SetLayer(11);
    // Body keeps its default local pose, so the wheel's offset from Body is also its offset from
    // the car.
    host::GameObject& body = world.CreateObject("Body", &prefab);
    host::GameObject& wheelObject = world.CreateObject("WheelFL", &body);
    wheelObject.GetTransform().SetLocalPosition({-0.8f, 0.3f, 1.2f});
    Wheel& wheel = wheelObject.AddComponent<Wheel>();
    wheel.radius = 0.35f;
    Car& car = prefab.AddComponent<Car>();
    car.maxDriveForce = 2500.0f;
    car.wheels.push_back(host::Handle<Wheel>(&wheel));
    car.body = host::Handle<host::GameObject>(&body);
    car.outside = host::Handle<host::GameObject>(&marker);

    EXPECT_EQ(car.awakeCount, 0) << "templates never run callbacks";
    EXPECT_FALSE(prefab.ActiveInHierarchy());

    host::GameObject& copy = world.Instantiate(prefab, {5, 0, 5}, host::Quaternion::Euler(0, 90, 0));
    Car* copiedCar = copy.GetComponent<Car>();
    ASSERT_NE(copiedCar, nullptr);
    // If the copy shared the component, the value checks below would pass without proving
    // anything.
    EXPECT_NE(copiedCar, &car);
    EXPECT_EQ(copy.Name(), "Car0");
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_EQ(copy.Layer(), 11);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(copiedCar->maxDriveForce, 2500.0f);
    EXPECT_EQ(copiedCar->awakeCount, 1);
    EXPECT_TRUE(copiedCar->wheelsFoundInAwake) << "the copy is complete before Awake runs";

    host::GameObject* copiedBody = copy.FindChild("Body");
    host::GameObject* copiedWheelObject = copy.FindChild("Body/WheelFL");
    ASSERT_NE(copiedBody, nullptr);
    ASSERT_NE(copiedWheelObject, nullptr);
    EXPECT_EQ(copiedCar->body.Get(), copiedBody);
    ASSERT_EQ(copiedCar->wheels.size(), 1u);
    EXPECT_EQ(copiedCar->wheels[0].Get(), copiedWheelObject->GetComponent<Wheel>());
    EXPECT_FLOAT_EQ(copiedCar->wheels[0]->radius, 0.35f);
    EXPECT_EQ(copiedCar->outside.Get(), &marker);

    // World pose of the copy's wheel follows the spawn pose.
    const host::Vector3 p = copiedWheelObject->GetTransform().Position();
    // A yaw of 90 degrees turns local z into world x and local x into world -z. The wheel's offset
    // (-0.8, 0.3, 1.2) becomes x +1.2 and z +0.8 from the spawn point.
    EXPECT_NEAR(p.x, 5.0f + 1.2f, 1e-5f);
    EXPECT_NEAR(p.z, 5.0f + 0.8f, 1e-5f);

    // The original is untouched and independent.
    copiedCar->maxDriveForce = 1.0f;
    EXPECT_FLOAT_EQ(car.maxDriveForce, 2500.0f);
    EXPECT_EQ(car.wheels[0].Get(), &wheel);

    // Destroying the copy empties its handles and leaves the template alive.
    host::Handle<Car> copyHandle(copiedCar);
    world.Destroy(&copy);
    // Destroy takes effect at the end of a frame, so the handle is tested after one has run.
    world.RunFrame(0.02f);
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(prefab.GetComponent<Car>(), &car);
}

TEST(Instantiate, InactiveChildStaysInactiveInTheCopy)
{
    host::World world;
    host::GameObject& prefab = world.CreateTemplate("t");
    host::GameObject& hidden = world.CreateObject("hidden", &prefab);
    hidden.SetActive(false);
    hidden.AddComponent<Wheel>();
    host::GameObject& copy = world.Instantiate(prefab);
    host::GameObject* copiedHidden = copy.FindChild("hidden");
    ASSERT_NE(copiedHidden, nullptr);
    // The copy's root is active, unlike the template, so the child's own flag is what must keep
    // the wheel from running.
    EXPECT_FALSE(copiedHidden->ActiveSelf());
    EXPECT_FALSE(copiedHidden->GetComponent<Wheel>()->IsActiveAndEnabled());
}

TEST(Instantiate, SceneObjectCanBeCopiedToo)
{
    host::World world;
    host::GameObject& original = world.CreateObject("coin");
    original.AddComponent<Wheel>().radius = 2.0f;
    host::GameObject& copy = world.Instantiate(original);
    EXPECT_FLOAT_EQ(copy.GetComponent<Wheel>()->radius, 2.0f);
    // The original and its copy; a copied scene object counts like a created one.
    EXPECT_EQ(world.ObjectCount(), 2u);
}

} // namespace
