#pragma once
// TriggerCourse: a level scene for the trigger tests, with its car driven through the input rig.
// The chosen level starts as usual (session, HUD, spawned car, first reset pose at the start marker),
// but with its start marker on a straight test road of its own and its authored course switched off,
// so each test lays out its own trigger volumes — with the same components the level builder gives
// them — at known distances ahead of the car. What the tests read then does not hang on a level's
// design.

#include "SessionHarness.h"

#include "game/Detection.h"
#include "scenes/PhysicsShapes.h"

#include "host/physics/Rigidbody.h"
#include "vehicle/VehicleStandardInput.h"

#include <functional>
#include <string>

namespace trigger_test
{

using session_test::SessionHarness;

class TriggerCourse
{
public:
    static constexpr float kRoadTop = 1.0f;                  // (m) the test road's surface
    static constexpr host::Vector3 kStart{0.0f, 1.6f, 0.0f}; // the moved start marker (m)

    // Opens scene at level with car 0 in mode 2, the start marker moved onto the test road at the
    // origin facing +z, and the level's own content switched off; returns once the countdown is over
    // and the play panel shows, the car resting at the start.
    void Open(const std::string& scene, int level = 0)
    {
        ASSERT_TRUE(h.platform.Ready());
        h.Store().SetInt("LevelSelected", level);
        h.Store().SetInt("CarSelected", 0);
        h.Store().SetInt("Mode", 2);
        ASSERT_TRUE(h.world->LoadSceneNow(scene));
        char name[16];
        std::snprintf(name, sizeof name, "Level%02d", level);
        host::GameObject* marker = h.world->Find(std::string(name) + " Start");
        ASSERT_NE(marker, nullptr);
        marker->GetTransform().SetPositionAndRotation(kStart, host::Quaternion::Identity());
        // A road slab of its own, 20 m wide, from 40 m behind the start to 160 m ahead of it.
        host::GameObject& road = h.world->CreateObject("TestRoad");
        scenes::AddSolidBox(road, {0.0f, kRoadTop - 0.5f, 60.0f}, {20.0f, 1.0f, 200.0f});
        h.Frame(); // the session starts, switches its level on and spawns the car
        host::GameObject* mission = h.world->Find(name);
        ASSERT_NE(mission, nullptr);
        mission->SetActive(false);
        car = h.world->Find("Car0");
        ASSERT_NE(car, nullptr);
        root = &h.world->CreateObject("TestCourse");
        for (int frame = 0; frame < 600 && h.Panel() != 0; ++frame)
            h.Frame();
        ASSERT_EQ(h.Panel(), 0) << "the countdown ends on the play panel";
    }

    // A trigger volume centred height above the road at z, across the car's way, with component T on it.
    template <class T = Detection>
    host::GameObject& Volume(const std::string& name, float z, host::Vector3 size = {12.0f, 4.0f, 2.0f},
                             float height = 1.0f)
    {
        host::GameObject& object = h.world->CreateObject(name, root);
        object.GetTransform().SetPosition({0.0f, kRoadTop + height, z});
        scenes::AddTriggerBox(object, size);
        object.AddComponent<T>();
        return object;
    }
    host::GameObject& Coin(float z)
    {
        host::GameObject& coin = Volume("Coin", z, {3.0f, 3.0f, 1.0f});
        coin.SetTag("coin");
        return coin;
    }

    // Full throttle straight ahead (steer -1 .. 1) until done() or seconds of game time have passed;
    // true when done() came true.
    bool DriveUntil(const std::function<bool()>& done, float seconds, float steer = 0.0f)
    {
        h.input.SetAxis("Vertical", 1.0f);
        h.input.SetAxis("Horizontal", steer);
        const double end = h.world->GetTime().time + seconds;
        while (h.world->GetTime().time < end)
        {
            h.Frame();
            if (done())
                return true;
        }
        return false;
    }

    float CarZ() const { return car->GetTransform().Position().z; }
    Kestrel::VehicleStandardInput& Input() const
    {
        return *car->GetComponent<Kestrel::VehicleStandardInput>();
    }
    host::Rigidbody& Body() const { return *car->GetComponent<host::Rigidbody>(); }
    int EventCount(const std::string& name) const
    {
        return static_cast<int>(std::count(h.Events().begin(), h.Events().end(), name));
    }

    SessionHarness h;
    host::GameObject* car = nullptr;
    host::GameObject* root = nullptr;
};

} // namespace trigger_test
