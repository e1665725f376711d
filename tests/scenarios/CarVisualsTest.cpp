// The drawn cars follow their car files: proportions from the chassis and wheels, the paint on the
// body's first renderer (the garage swaps it there), a caliper beside every wheel, and the off-road
// cars' suspension struts in the open corners of their wheel wells, reaching and riding with the
// wheels in a level.
#include "SessionHarness.h"

#include "game/cosmetics/SuspensionTraction.h"
#include "game/cosmetics/SuspensionWheelBolide.h"
#include "game/data/CarFile.h"
#include "host/core/Transform.h"
#include "vehicle/VehicleController.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "scenes/CarVisuals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace
{

game::CarDefinition LoadShippedCar(int index)
{
    std::string error;
    const std::string file =
        (std::filesystem::path(STUNT_TEST_SOURCE_DIR) / "assets/cars" / ("car" + std::to_string(index) + ".json"))
            .string();
    std::optional<game::CarDefinition> car = game::LoadCarFile(file, index, error);
    EXPECT_TRUE(car.has_value()) << error;
    return car.value_or(game::CarDefinition{});
}

TEST(CarVisuals, StyleFollowsEachCarFile)
{
    for (int index = 0; index < 8; ++index)
    {
        SCOPED_TRACE("car " + std::to_string(index));
        const game::CarDefinition car = LoadShippedCar(index);
        ASSERT_FALSE(car.parts.empty());
        ASSERT_GE(car.wheels.size(), 2u);
        float groundY = 0.0f;
        const content::CarStyle style = scenes::CarStyleFor(car, groundY);

        const host::Vector3 chassis = car.parts.front().size;
        EXPECT_NEAR(style.length, chassis.z, 1e-4f);
        EXPECT_NEAR(style.width, chassis.x, 1e-4f);
        const auto [front, rear] = std::minmax_element(car.wheels.begin(), car.wheels.end(), [](auto& a, auto& b) {
            return a.position.z < b.position.z;
        });
        EXPECT_NEAR(style.wheelbase, rear->position.z - front->position.z, 1e-3f);
        EXPECT_GT(style.wheelRadius, 0.0f);
        // The model stands where the wheels touch the ground: below every wheel centre.
        for (const auto& wheel : car.wheels)
            EXPECT_LT(groundY, wheel.position.y);
    }
}

TEST(CarVisuals, PaintSitsOnTheBodysFirstRendererAndEveryWheelHasACaliper)
{
    host::World world;
    const game::CarDefinition car = LoadShippedCar(3);
    host::GameObject& root = world.CreateObject("Car3");
    auto paint = host::Material::Create("Paint");
    scenes::BuildCarVisuals(root, car, paint);

    host::GameObject* body = root.FindChild("Body");
    ASSERT_NE(body, nullptr);
    std::vector<host::MeshRenderer*> renderers;
    body->GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    ASSERT_FALSE(renderers.front()->materials.empty());
    EXPECT_EQ(renderers.front()->materials.front(), paint);

    for (const auto& wheel : car.wheels)
    {
        EXPECT_NE(root.FindChild("WheelMeshes/" + wheel.name), nullptr) << wheel.name;
        EXPECT_NE(root.FindChild("WheelMeshes/" + wheel.name + " Caliper"), nullptr) << wheel.name;
    }
}

TEST(CarSuspensionRods, TheOffRoadCarsStrutsStandInTheirWheelWellsAndRideWithTheWheels)
{
    session_test::SessionHarness h;
    for (int index = 0; index < 8; ++index)
    {
        SCOPED_TRACE("car " + std::to_string(index));
        h.StartLevel("MyStuntMobile", 0, index);
        auto* vehicle = h.world->FindObjectOfType<Kestrel::VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        host::GameObject& car = vehicle->GetGameObject();
        const bool offRoad = index == 4 || index == 6;
        ASSERT_EQ(car.GetComponent<SuspensionTraction>() != nullptr, offRoad) << "Tundra and Titan only";
        if (!offRoad)
            continue;
        const game::CarDefinition file = LoadShippedCar(index);
        const game::CarBodyPart& chassis = file.parts.front();
        auto* rods = car.GetComponent<SuspensionTraction>();
        auto* followers = car.GetComponent<SuspensionWheelBolide>();
        ASSERT_NE(followers, nullptr);
        const host::GameObject* ends[4][2] = {{rods->susScal_1A.Get(), rods->susScal_2A.Get()},
                                              {rods->susScale_1B.Get(), rods->susScale_2B.Get()},
                                              {rods->susScale_1C.Get(), rods->susScale_2C.Get()},
                                              {rods->susScale_1D.Get(), rods->susScale_2D.Get()}};

        // Full throttle, full lock, then the brakes: the wheels ride, steer and spin meanwhile.
        h.input.SetAxis("Vertical", 1.0f);
        h.input.SetAxis("Horizontal", 1.0f);
        h.RunGame(5.0f);
        h.input.SetAxis("Vertical", -1.0f);
        h.RunGame(0.4f);
        h.input.SetAxis("Vertical", 0.0f);
        h.input.SetAxis("Horizontal", 0.0f);
        for (std::size_t i = 0; i < 4; ++i)
        {
            const game::CarWheelDef& w = file.wheels[i];
            SCOPED_TRACE(w.name);
            const host::GameObject* mount = ends[i][0];
            const host::GameObject* tip = ends[i][1];
            ASSERT_TRUE(mount && tip);
            const host::GameObject* wheel = car.FindChild("WheelMeshes/" + w.name);
            ASSERT_NE(wheel, nullptr);
            // Car-local: the strut stands between the tire and the well's outer edge, inside the
            // body's width, from the well's roof down to the wheel's centre.
            const host::Transform& body = car.GetTransform();
            const host::Vector3 top = body.InverseTransformPoint(mount->GetTransform().Position());
            const host::Vector3 foot = body.InverseTransformPoint(tip->GetTransform().Position());
            const host::Vector3 hub = body.InverseTransformPoint(wheel->GetTransform().Position());
            const float gap = 0.06f + 0.15f * w.radius;
            for (const host::Vector3& p : {top, foot})
            {
                const float clear = std::fabs(p.z - hub.z);
                EXPECT_GT(clear, w.radius + 0.01f) << "clear of the tire";
                EXPECT_LT(clear, w.radius + gap - 0.01f) << "inside the well";
                EXPECT_LT(std::fabs(p.x), chassis.size.x * 0.5f);
                EXPECT_GT(p.z * hub.z, 0.0f) << "on the far side from the middle";
                EXPECT_GT(std::fabs(p.z), std::fabs(hub.z));
            }
            EXPECT_NEAR(foot.y, hub.y, 1e-3f) << "the foot rides at the wheel's height";
            EXPECT_GT(top.y, hub.y + 0.25f);
            EXPECT_LT(top.y, chassis.center.y + chassis.size.y * 0.5f);
            // The drawn rod reaches from end to end: its length at the start times its stretch
            // (taken in the frame step, before the wheels' last move: a frame behind while driving).
            const host::Vector3 along = tip->GetTransform().Position() - mount->GetTransform().Position();
            EXPECT_NEAR(rods->originalLengthleft[i] * mount->GetTransform().LocalScale().z, along.Magnitude(), 0.02f);
            EXPECT_GT(host::Vector3::Dot(mount->GetTransform().Forward(), along.Normalized()), 0.999f);
            EXPECT_GT(rods->originalLengthleft[i], 0.3f);
        }
        h.RunGame(3.0f); // standing: exactly
        for (std::size_t i = 0; i < 4; ++i)
        {
            const host::Vector3 along = ends[i][1]->GetTransform().Position() - ends[i][0]->GetTransform().Position();
            EXPECT_NEAR(rods->originalLengthleft[i] * ends[i][0]->GetTransform().LocalScale().z, along.Magnitude(),
                        1e-3f);
        }
    }
}

} // namespace
