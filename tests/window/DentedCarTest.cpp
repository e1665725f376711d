// A shipped car driven into a wall through the input rig, drawn by the GL renderer from beside its
// nose against a plain background: the dent is what the renderer draws (the car's own mesh copy,
// uploaded again after the dent), and switching the damage off draws the car whole again. With
// STUNT_PICTURE_DIR set the dented picture is kept there as dented-car.png (the one in docs/images).

#include "WindowTestSupport.h"

#include "game/SurfaceMaterials.h"
#include "scenes/CarTemplates.h"
#include "scenes/LevelGroundEffects.h"
#include "scenes/MeshObjects.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/SceneMaterials.h"

#include "host/core/GameObject.h"
#include "host/physics/PhysicsScene.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "vehicle/VehicleDamage.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using host::Rgba8;
using host::Vector3;

class DentedCarTest : public windowtest::GlWindowTest
{
protected:
    void SetUp() override
    {
        GlWindowTest::SetUp();
        if (!ready)
            return;
        physics = std::make_unique<host::PhysicsScene>(*world);
    }
    void TearDown() override
    {
        physics.reset(); // before its world
        GlWindowTest::TearDown();
    }

    std::unique_ptr<host::PhysicsScene> physics;
};

TEST_F(DentedCarTest, TheDentIsDrawnAndGoesWhenTheDamageIsSwitchedOff)
{
    SKIP_WITHOUT_DISPLAY();
    host::GameObject& ground = world->CreateObject("Ground");
    scenes::AddSolidBox(ground, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 200.0f}, game::SurfaceMaterial("asphalt"));
    host::GameObject& wall = world->CreateObject("Wall");
    scenes::AddSolidBox(wall, {0.0f, 1.0f, 60.5f}, {6.0f, 2.0f, 1.0f}, game::SurfaceMaterial("concrete"));
    scenes::BuildGroundEffects(*world);
    host::GameObject& sun = world->CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<host::Light>();

    host::GameObject* templ = scenes::CarTemplates(*world)[0].Get();
    ASSERT_NE(templ, nullptr);
    host::GameObject& car = world->Instantiate(*templ, {0.0f, 0.2f, 0.0f}, host::Quaternion::Identity());
    auto* damage = car.GetComponent<Kestrel::VehicleDamage>();
    ASSERT_NE(damage, nullptr);
    Frames(60);
    input->SetAxis("Vertical", 1.0f);
    for (int i = 0; i < 1200 && damage->meshDamage() == 0.0f; ++i)
        Frames(1);
    input->SetAxis("Vertical", -0.4f); // back off the wall a little, so the nose is in view
    Frames(70);
    input->SetAxis("Vertical", 0.0f);
    Frames(60);
    ASSERT_GT(damage->meshDamage(), 0.0f) << "the wall was hit";

    // The camera beside the nose, level with the bonnet, looking back along the car's side.
    const host::Transform& body = car.GetTransform();
    host::GameObject& eye = world->CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<host::Camera>();
    camera.clearFlags = host::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.55f, 0.62f, 0.72f, 1.0f};
    camera.nearClipPlane = 0.1f;
    eye.GetTransform().SetPosition(body.TransformPoint({-2.6f, 1.0f, 3.6f}));
    eye.GetTransform().LookAt(body.TransformPoint({0.0f, 0.7f, 1.2f}));
    world->SetTimeScale(0.0f); // paused: the car, its wheels and the smoke hold still between the pictures
    Frames(2);

    int width = 0;
    int height = 0;
    const std::vector<Rgba8> dented = Screen(width, height);
    if (const char* dir = std::getenv("STUNT_PICTURE_DIR"))
    {
        EXPECT_TRUE(renderer->Screenshot((std::filesystem::path(dir) / "dented-car.png").string()));
    }

    damage->SetEnabled(false); // everything back at once; nothing else about the car changes
    Frames(1);
    const std::vector<Rgba8> whole = Screen(width, height);
    int changed = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
        changed += std::abs(whole[i].r - dented[i].r) + std::abs(whole[i].g - dented[i].g) > 60 ? 1 : 0;
    EXPECT_GT(changed, 800) << "the dent was drawn: pixels that change when it is undone";
}

} // namespace
