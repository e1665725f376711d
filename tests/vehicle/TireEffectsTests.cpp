// Tire marks and particles: mark intensity by mode, strips, the segment ring's overwrite and fade,
// particle emission counts on the game clock, and a car whose wheels roll from one ground onto
// another starting a new strip on the second ground's renderer, and closing its strips in the air.

#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/math/Random.h"
#include "host/physics/MeshCollider.h"
#include "host/render/Mesh.h"
#include "host/render/ParticleEffect.h"
#include "vehicle/GroundMaterialManager.h"
#include "vehicle/TireMarksRenderer.h"
#include "vehicle/TireParticleEmitter.h"
#include "vehicle/VehicleTireEffects.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

class TireMarksTest : public ::testing::Test
{
protected:
    TireMarksRenderer& Marks(int maxMarks = 1024,
                             TireMarksRenderer::Mode mode = TireMarksRenderer::Mode::PressureAndSkid)
    {
        host::GameObject& object = rig.World().CreateObject("Marks");
        object.SetActive(false);
        auto& marks = object.AddComponent<TireMarksRenderer>();
        marks.maxMarks = maxMarks;
        marks.mode = mode;
        object.SetActive(true);
        return marks;
    }
    float Alpha(const TireMarksRenderer& marks, int vertex) const
    {
        return marks.mesh()->Colors()[static_cast<std::size_t>(vertex)].a;
    }

    VehicleTestRig rig;
};

TEST_F(TireMarksTest, IntensityFollowsTheMode)
{
    struct Case
    {
        TireMarksRenderer::Mode mode;
        float pressureBoost;
        float pressure;
        float skid;
        float intensity; // -1: nothing added
    };
    const Case cases[] = {
        {TireMarksRenderer::Mode::PressureAndSkid, 0.0f, 0.6f, 0.5f, 0.3f}, // exactly pressure x skid
        {TireMarksRenderer::Mode::PressureAndSkid, 0.0f, 0.8f, 0.0f, -1.0f},
        {TireMarksRenderer::Mode::PressureAndSkid, 0.0f, 0.0f, 1.0f, -1.0f},
        {TireMarksRenderer::Mode::PressureOnly, 0.0f, 0.6f, 0.0f, 0.6f},
        {TireMarksRenderer::Mode::PressureOnly, 0.0f, 1.7f, 0.0f, 1.0f}, // clamped
        {TireMarksRenderer::Mode::PressureOnly, 0.5f, 0.5f, 0.0f,
         0.75f}, // the bias curve through (0.5, 0.75)
    };
    for (const Case& c : cases)
    {
        TireMarksRenderer& marks = Marks(1024, c.mode);
        marks.pressureBoost = c.pressureBoost;
        const int index = marks.AddMark({0, 0, 0}, Vector3::Up(), c.pressure, c.skid, 0.2f, -1);
        if (c.intensity < 0.0f)
        {
            EXPECT_EQ(index, -1) << c.pressure << " " << c.skid;
            continue;
        }
        ASSERT_EQ(index, 0);
        EXPECT_NEAR(marks.markPoint(0).intensity, c.intensity, 1e-5f) << c.pressure << " " << c.skid;
        EXPECT_NEAR(marks.markPoint(0).pos.y, marks.groundOffset, 1e-6f) << "floats above the ground";
    }
}

TEST_F(TireMarksTest, StripsJoinMarksFartherApartThanTheMinimumDistance)
{
    TireMarksRenderer& marks = Marks();
    int last = marks.AddMark({0, 0, 0}, Vector3::Up(), 1.0f, 1.0f, 0.2f, -1);
    EXPECT_EQ(marks.segmentCount(), 0) << "a strip's first mark draws nothing";
    EXPECT_EQ(marks.AddMark({0, 0, 0.05f}, Vector3::Up(), 1.0f, 1.0f, 0.2f, last), last) << "too close";
    EXPECT_EQ(marks.markCount(), 1);
    last = marks.AddMark({0, 0, 0.5f}, Vector3::Up(), 1.0f, 0.5f, 0.2f, last);
    EXPECT_EQ(last, 1);
    ASSERT_EQ(marks.segmentCount(), 1);
    marks.Upload();
    const std::vector<Vector3>& v = marks.mesh()->Vertices();
    // Along +z on flat ground the sideways direction is -x (cross of forward and up); 0.1 m each side.
    EXPECT_NEAR(v[0].x, -0.1f, 1e-5f);
    EXPECT_NEAR(v[1].x, 0.1f, 1e-5f);
    EXPECT_NEAR(v[2].z, 0.5f, 1e-5f);
    EXPECT_EQ(v[7], v[0]) << "unfilled slots collapse onto the first point";
    EXPECT_NEAR(Alpha(marks, 0), 1.0f, 1e-5f);
    EXPECT_NEAR(Alpha(marks, 2), 0.5f, 1e-5f);

    // A closed strip (-1) starts again without joining the old one.
    marks.AddMark({3, 0, 0}, Vector3::Up(), 1.0f, 1.0f, 0.2f, -1);
    EXPECT_EQ(marks.segmentCount(), 1);
}

TEST_F(TireMarksTest, AFullRingOverwritesTheOldestAndFadesTheOldestHalf)
{
    TireMarksRenderer& marks = Marks(5); // raised to 10
    EXPECT_EQ(marks.maxMarks, 10);
    int last = -1;
    for (int i = 0; i <= 15; ++i) // 16 marks: 15 segments in one strip
        last = marks.AddMark({0, 0, static_cast<float>(i)}, Vector3::Up(), 1.0f, 1.0f, 0.2f, last);
    ASSERT_EQ(marks.segmentCount(), 15);
    rig.Step(); // uploads in LateUpdate
    const std::vector<Vector3>& v = marks.mesh()->Vertices();
    EXPECT_NEAR(v[0].z, 10.0f, 1e-5f) << "slot 0 holds segment 10 (z 10 to 11)";
    EXPECT_NEAR(v[4 * 4].z, 14.0f, 1e-5f);
    EXPECT_NEAR(v[5 * 4].z, 5.0f, 1e-5f) << "slot 5 keeps the oldest, segment 5";
    // Fade over F = 5 slots from the oldest: start alpha j / 5, end 1 / 5 + j / 5 (intensity 1).
    for (int j = 0; j < 5; ++j)
    {
        const int slot = (5 + j) % 10;
        EXPECT_NEAR(Alpha(marks, 4 * slot), 0.2f * static_cast<float>(j), 1e-5f) << "slot " << slot;
        EXPECT_NEAR(Alpha(marks, 4 * slot + 2), 0.2f + 0.2f * static_cast<float>(j), 1e-5f)
            << "slot " << slot;
    }
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_NEAR(Alpha(marks, 4 * slot), 1.0f, 1e-5f) << "the newest keep their intensity";

    const std::uint64_t uploaded = marks.mesh()->ChangeCount();
    rig.Step();
    EXPECT_EQ(marks.mesh()->ChangeCount(), uploaded) << "no upload without a change";
    marks.Clear();
    EXPECT_EQ(marks.segmentCount(), 0);
    EXPECT_EQ(marks.mesh()->Vertices()[0], Vector3::Zero());
}

class TireParticlesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::SetGlobalSeed(5);
        host::GameObject& object = rig.World().CreateObject("Smoke");
        effect = &object.AddComponent<host::ParticleEffect>();
        emitter = &object.AddComponent<TireParticleEmitter>();
        rig.Simulate(1.0f);
    }
    float Now() { return rig.World().GetTime().time; }

    VehicleTestRig rig;
    host::ParticleEffect* effect = nullptr;
    TireParticleEmitter* emitter = nullptr;
};

TEST_F(TireParticlesTest, EmitsWholeParticlesDueOnTheGameClock)
{
    EXPECT_FALSE(effect->IsPlaying()) << "stopped: only code emits";
    struct Case
    {
        float sinceLast; // s; negative: no emission yet
        int emitted;
        bool stampIsNow;
    };
    const Case cases[] = {
        {-1.0f, 1, true},  // the first emission is one particle
        {0.05f, 0, false}, // half a particle: the time keeps accumulating
        {0.25f, 2, true},  // 2.5 particles: two, the half is dropped
        {1.0f, 10, true},
    };
    for (const Case& c : cases)
    {
        effect->Clear();
        const float last = c.sinceLast < 0.0f ? -1.0f : Now() - c.sinceLast;
        const float stamp = emitter->EmitParticle({0, 0, 0}, {10, 0, 0}, {0, 0, 4}, 1.0f, 1.0f, last);
        EXPECT_EQ(effect->ParticleCount(), c.emitted) << c.sinceLast;
        EXPECT_FLOAT_EQ(stamp, c.stampIsNow ? Now() : last) << c.sinceLast;
    }
    for (const host::Particle& p : effect->Particles())
    {
        EXPECT_EQ(p.velocity, Vector3(9.0f, 0.0f, 2.0f)) << "0.9 of the wheel's, half the tire's slip";
        EXPECT_GE(p.startLifetime, 0.6f * 7.0f - 1e-4f);
        EXPECT_LE(p.startLifetime, 1.4f * 7.0f + 1e-4f);
    }
}

TEST_F(TireParticlesTest, LifetimeByModeAndNothingWithoutOne)
{
    struct Case
    {
        TireParticleEmitter::Mode mode;
        float pressure;
        float intensity;
        float wheelSpeed;
        bool emits;
    };
    const Case cases[] = {
        {TireParticleEmitter::Mode::PressureAndSkid, 1.0f, 0.0f, 20.0f, false},
        {TireParticleEmitter::Mode::PressureAndSkid, 0.0f, 1.0f, 20.0f, false},
        {TireParticleEmitter::Mode::PressureAndSkid, 0.5f, 0.5f, 0.0f, true},
        {TireParticleEmitter::Mode::PressureAndVelocity, 1.0f, 0.0f, 0.5f, false}, // below minVelocity
        {TireParticleEmitter::Mode::PressureAndVelocity, 1.0f, 0.0f, 8.0f, true},
    };
    for (const Case& c : cases)
    {
        effect->Clear();
        emitter->mode = c.mode;
        const float stamp = emitter->EmitParticle({0, 0, 0}, {c.wheelSpeed, 0, 0}, {0, 0, 0}, c.pressure,
                                                  c.intensity, Now() - 0.5f);
        EXPECT_EQ(effect->ParticleCount() > 0, c.emits) << static_cast<int>(c.mode) << " " << c.pressure;
        EXPECT_EQ(stamp < 0.0f, !c.emits);
    }
}

// Two ground slabs side by side along z, each with its own physics material, ground material and
// mark renderer that marks wherever a tire presses.
TEST(VehicleTireEffects, StripsStartAnewOnAnotherGroundAndCloseInTheAir)
{
    VehicleTestRig rig;
    host::GameObject& table = rig.World().CreateObject("Grounds");
    auto& manager = table.AddComponent<GroundMaterialManager>();
    TireMarksRenderer* renderers[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        host::GameObject& slab = rig.World().CreateObject("Slab" + std::to_string(i));
        slab.GetTransform().SetPosition({0.0f, 0.0f, i == 0 ? -40.0f : 60.0f});
        auto& collider = slab.AddComponent<host::MeshCollider>();
        collider.SetSharedMesh(
            host::CollisionMesh::Grid(100.0f, 100.0f, 10, 10, [](float, float) { return 0.0f; }));
        collider.SetSharedMaterial(std::make_shared<host::PhysicsMaterial>());
        host::GameObject& marksObject = rig.World().CreateObject("Marks" + std::to_string(i));
        renderers[i] = &marksObject.AddComponent<TireMarksRenderer>();
        renderers[i]->mode = TireMarksRenderer::Mode::PressureOnly;
        GroundMaterial entry;
        entry.surfaceMaterial = collider.SharedMaterial();
        entry.marksRenderer = host::Handle<host::Component>(renderers[i]);
        manager.groundMaterials.push_back(entry);
    }
    VehicleSettings settings;
    VehicleController& car = rig.AddCar(settings, {0.0f, 0.05f, 0.0f});
    auto& effects = rig.CarRoot().AddComponent<VehicleTireEffects>();
    EXPECT_TRUE(car.computeExtendedTireData) << "switched on by the effects";
    rig.Simulate(0.5f);

    // Start 5 m before the border at z = 10, then drive over it.
    for (int i = 0; i < 400 && rig.CarRoot().GetTransform().Position().z < 25.0f; ++i)
    {
        car.throttleInput = 0.6f;
        rig.Step();
    }
    ASSERT_GT(rig.CarRoot().GetTransform().Position().z, 25.0f) << "the car drove across";
    EXPECT_GT(renderers[0]->segmentCount(), 10) << "marks on the first ground";
    EXPECT_GT(renderers[1]->segmentCount(), 10) << "and on the second";
    for (const TireFxData& fx : effects.fxData())
    {
        EXPECT_EQ(fx.lastRenderer.Get(), renderers[1]);
        EXPECT_GE(fx.lastMarksIndex, 0) << "a strip is open";
    }
    // Every strip on the second ground began there: its first four marks start strips.
    int stripStarts = 0;
    for (int i = 0; i < renderers[1]->markCount(); ++i)
        stripStarts += renderers[1]->markPoint(i).lastIndex < 0 ? 1 : 0;
    EXPECT_EQ(stripStarts, 4) << "one strip per wheel";

    // Lifted off the ground (the reset puts the car 1.6 m up): every strip closes.
    car.ResetVehicle();
    rig.Step(3);
    for (const TireFxData& fx : effects.fxData())
        EXPECT_EQ(fx.lastMarksIndex, -1);
}

} // namespace
} // namespace Kestrel::test
