// The shipped car 0, driven through the input rig on a yard built from the level parts (asphalt
// ground with the levels' ground table, a concrete wall): braking hard from 60 km/h leaves skid marks
// and smoke; driving into the wall dents the body shell within its bound and rebuilds the chassis
// collider, while a second spawn of the same car stays undented; the repair key R mends the car.
#include "GameWorldHarness.h"

#include "content/SoundClips.h"
#include "game/SurfaceMaterials.h"
#include "scenes/CarTemplates.h"
#include "scenes/LevelGroundEffects.h"
#include "scenes/PhysicsShapes.h"

#include "host/audio/AudioSource.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/ParticleEffect.h"
#include "host/ui/KeyCode.h"
#include "vehicle/TireMarksRenderer.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleDamage.h"

#include <gtest/gtest.h>

namespace
{
using host::Vector3;
using scenario_test::GameWorldHarness;

constexpr float kWallZ = 160.0f; // near face of the wall (m)

void BuildYard(host::World& world)
{
    host::GameObject& ground = world.CreateObject("Ground");
    scenes::AddSolidBox(ground, {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 400.0f}, game::SurfaceMaterial("asphalt"));
    host::GameObject& wall = world.CreateObject("Wall");
    scenes::AddSolidBox(wall, {0.0f, 1.5f, kWallZ + 0.5f}, {20.0f, 3.0f, 1.0f},
                        game::SurfaceMaterial("concrete"));
    scenes::BuildGroundEffects(world);
}

class CarDamageScenario : public ::testing::Test, protected GameWorldHarness
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(catalogue.Add("DamageYard", 90, BuildYard));
        ASSERT_TRUE(world->LoadSceneNow("DamageYard"));
        templ = scenes::CarTemplates(*world)[0].Get();
        ASSERT_NE(templ, nullptr);
        car = &world->Instantiate(*templ, {0.0f, 0.2f, 0.0f}, host::Quaternion::Identity());
        Frame();
        controller = car->GetComponent<Kestrel::VehicleController>();
        damage = car->GetComponent<Kestrel::VehicleDamage>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(damage, nullptr);
        RunGame(1.0f);
    }
    host::Mesh& Shell(host::GameObject& root) const
    {
        return *root.FindChild("Body/Shell")->GetComponent<host::MeshFilter>()->mesh;
    }
    // The largest distance of a vertex of mesh from the same vertex of reference (m).
    static float LargestMove(const host::Mesh& mesh, const host::Mesh& reference)
    {
        float largest = 0.0f;
        for (int i = 0; i < mesh.VertexCount(); ++i)
            largest = std::max(largest, Vector3::Distance(mesh.Vertices()[static_cast<std::size_t>(i)],
                                                          reference.Vertices()[static_cast<std::size_t>(i)]));
        return largest;
    }
    int SmokeBornSince(std::int64_t frame) const
    {
        int count = 0;
        for (const host::Particle& p :
             world->Find("Tire Smoke asphalt")->GetComponent<host::ParticleEffect>()->Particles())
            count += p.bornFrame >= frame ? 1 : 0;
        return count;
    }

    bool ImpactSoundPlaying() const
    {
        std::vector<host::AudioSource*> sources;
        world->FindObjectsOfType(sources);
        for (const host::AudioSource* source : sources)
            if (source->IsPlaying() && (source->clip == content::Sounds(*world).hardImpact ||
                                        source->clip == content::Sounds(*world).softImpact))
                return true;
        return false;
    }

    host::GameObject* templ = nullptr;
    host::GameObject* car = nullptr;
    Kestrel::VehicleController* controller = nullptr;
    Kestrel::VehicleDamage* damage = nullptr;
};

TEST_F(CarDamageScenario, BrakeHardThenHitTheWallThenRepair)
{
    const host::Mesh& templateShell = *templ->FindChild("Body/Shell")->GetComponent<host::MeshFilter>()->mesh;
    auto* marks = world->Find("Tire Marks asphalt")->GetComponent<Kestrel::TireMarksRenderer>();
    ASSERT_NE(marks, nullptr);

    // Up to 60 km/h, then the brake (the same control reversed) held down.
    input.SetAxis("Vertical", 1.0f);
    for (int i = 0; i < 1200 && controller->speed() < 60.0f / 3.6f; ++i)
        Frame();
    ASSERT_GE(controller->speed(), 60.0f / 3.6f);
    const int launchMarks = marks->segmentCount(); // a full-throttle start spins the wheels a little
    input.SetAxis("Vertical", -1.0f);
    const std::int64_t brakeFrame = world->GetTime().frameCount + 1;
    int brakeSmoke = 0; // the most live particles born since the brake went on
    for (int i = 0; i < 600 && controller->speed() > 0.5f; ++i)
    {
        Frame();
        brakeSmoke = std::max(brakeSmoke, SmokeBornSince(brakeFrame));
    }
    input.SetAxis("Vertical", 0.0f);
    EXPECT_GT(marks->segmentCount(), launchMarks + 20) << "skid marks";
    EXPECT_GT(brakeSmoke, 0) << "tire smoke";
    EXPECT_LT(car->GetTransform().Position().z, kWallZ - 30.0f) << "stopped well short of the wall";

    // Into the wall.
    const host::MeshCollider& chassis =
        *car->FindChild("Colliders/ChassisCollider")->GetComponent<host::MeshCollider>();
    const host::CollisionMeshRef chassisBefore = chassis.SharedMesh();
    input.SetAxis("Vertical", 1.0f);
    for (int i = 0; i < 1800 && damage->meshDamage() == 0.0f; ++i)
        Frame();
    input.SetAxis("Vertical", 0.0f);
    bool impactSounded = false; // the car's audio hears the same impact and plays its one-shot
    for (int i = 0; i < 30 && !impactSounded; ++i)
    {
        Frame();
        impactSounded = ImpactSoundPlaying();
    }
    EXPECT_TRUE(impactSounded) << "an impact sound starts";
    RunGame(0.5f);
    ASSERT_GT(damage->meshDamage(), 0.0f) << "the wall was hit";
    const float dent = LargestMove(Shell(*car), templateShell);
    EXPECT_GT(dent, 0.02f) << "a visible dent";
    EXPECT_LE(dent, damage->maxDisplacement + 1e-5f);
    // The hull takes the dent in place (host physics tests show a refitted hull answers casts at its
    // new surface): the same mesh object, its points moved.
    EXPECT_GT(chassis.RefitCount(), 0) << "the chassis collider took the dent";
    EXPECT_EQ(chassis.SharedMesh(), chassisBefore);

    host::GameObject& second = world->Instantiate(*templ, {20.0f, 0.2f, 0.0f}, host::Quaternion::Identity());
    Frame();
    EXPECT_EQ(LargestMove(Shell(second), templateShell), 0.0f) << "the next spawn is undented";
    EXPECT_EQ(LargestMove(templateShell, templateShell), 0.0f);

    input.PressKey(host::KeyCode::R);
    Frame();
    input.ReleaseKey(host::KeyCode::R);
    EXPECT_TRUE(damage->isRepairing());
    RunGame(10.0f);
    EXPECT_FALSE(damage->isRepairing());
    EXPECT_LT(LargestMove(Shell(*car), templateShell), 0.002f) << "mended";
    EXPECT_EQ(damage->meshDamage(), 0.0f);
}

} // namespace
