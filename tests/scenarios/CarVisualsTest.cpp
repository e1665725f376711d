// The drawn cars follow their car files: proportions from the chassis and wheels, the paint on the
// body's first renderer (the garage swaps it there), and a caliper beside every wheel.
#include "game/data/CarFile.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "scenes/CarVisuals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

game::CarDefinition LoadShippedCar(int index)
{
    std::string error;
    const auto file = std::string(STUNT_TEST_SOURCE_DIR) + "/assets/cars/car" + std::to_string(index) + ".json";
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

} // namespace
