// The authoring tools of the controller: fitting wheel colliders to their visual wheels and turning
// a centre-of-mass marker into the parametric settings.

#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

// Builds a test vehicle, runs one authoring tool on it directly and checks the resulting settings,
// collider geometry or log text; no test steps the physics itself. WheelMesh gives the visual
// wheels their size purely through mesh bounds, as half-extents around the origin, so a test
// shapes the fitted radius by its vertical and depth values. Equal values describe a round wheel,
// and unequal ones provoke the warning.
std::shared_ptr<host::Mesh> WheelMesh(float radius, float halfWidth, float depthRadius)
{
    auto mesh = std::make_shared<host::Mesh>();
    mesh->SetBounds(host::Bounds{Vector3::Zero(), Vector3(halfWidth, radius, depthRadius)});
    return mesh;
}

TEST(VehicleTools, FromTransformToParametricCoMPlacesTheCentreBetweenTheAxles)
{
    VehicleTestRig rig;
    VehicleController& car = rig.AddCar(VehicleSettings{});
    // The marker is a child of the car root, so its local position is already in the car's own
    // axes.
    host::GameObject& marker = rig.World().CreateObject("CoM", &rig.CarRoot());
    // Axles at z = -1.25 and +1.25, wheel base height 0.43: a quarter of the way from the rear axle.
    marker.GetTransform().SetLocalPosition({0.0f, 0.63f, -0.625f});
    car.centerOfMassTransform = marker.GetHandle();
    // Starting in Transform mode makes the switch to Parametric below visible as an effect of the
    // conversion.
    car.centerOfMassMode = CenterOfMassMode::Transform;
    car.FromTransformToParametricCoM();
    EXPECT_EQ(car.centerOfMassMode, CenterOfMassMode::Parametric);
    // Measured from the rear axle over the 2.5 wheelbase: (-0.625 + 1.25) / 2.5 = 0.25.
    EXPECT_NEAR(car.centerOfMassPosition, 0.25f, 1e-4f);
    // The offset counts from the wheel base height: 0.63 - 0.43 = 0.2.
    EXPECT_NEAR(car.centerOfMassHeightOffset, 0.2f, 1e-4f);
}

TEST(VehicleTools, AdjustWheelShapesFitsTheCollidersToTheVisualWheels)
{
    VehicleTestRig rig;
    VehicleController& car = rig.AddCar(VehicleSettings{});
    for (const Wheel& wheel : car.wheels)
        wheel.wheelTransform.Get()->AddComponent<host::MeshFilter>().mesh = WheelMesh(0.36f, 0.12f, 0.36f);
    host::LogCapture log;
    car.AdjustWheelShapes();
    for (const Wheel& wheel : car.wheels)
    {
        const host::WheelCollider* collider = wheel.physicsWheel.Get();
        EXPECT_FLOAT_EQ(collider->Radius(), 0.36f);
        const Vector3 visual = wheel.wheelTransform.Get()->GetTransform().Position();
        const Vector3 placed = collider->GetGameObject().GetTransform().Position();
        // The collider sits above the visual wheel by half the suspension travel, so a travel of
        // 0.2 would raise it by 0.1.
        EXPECT_NEAR(placed.y - visual.y, collider->SuspensionDistance() * 0.5f, 1e-4f);
    }
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);
}

TEST(VehicleTools, AdjustWheelShapesExplainsWhatItCannotFit)
{
    VehicleTestRig rig;
    VehicleController& car = rig.AddCar(VehicleSettings{});
    {
        // Each case has its own capture in its own scope, so a message from an earlier case cannot
        // satisfy a later check.
        host::LogCapture log;
        car.AdjustWheelShapes(); // visual wheels without meshes
        EXPECT_TRUE(log.Contains("TestCar: Couldn't calculate radius. There are no meshes in the Wheel "
                                 "transform or its children"));
    }
    {
        // Wheel 0 gets a vertical radius of 0.36 against 0.30 in depth; the other wheels still
        // have no mesh and may log too, hence the search for one message.
        car.wheels[0].wheelTransform.Get()->AddComponent<host::MeshFilter>().mesh =
            WheelMesh(0.36f, 0.12f, 0.30f);
        host::LogCapture log;
        car.AdjustWheelShapes();
        EXPECT_TRUE(
            log.Contains("TestCar: The Wheel mesh might not be a correct wheel. The calculated radius is "
                         "different along forward and vertical axis."));
    }
    {
        car.wheels[0].wheelTransform.Reset();
        host::LogCapture log;
        car.AdjustWheelShapes();
        EXPECT_TRUE(log.Contains("TestCar: A Wheel transform is required"));
    }
}

} // namespace
} // namespace Kestrel::test
