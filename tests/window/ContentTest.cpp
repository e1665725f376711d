// The procedural content: meshes that are well formed and face outwards, textures and sounds that are
// the same on every run and loops without a seam.

#include "content/CarModel.h"
#include "content/PaintTextures.h"
#include "content/PropMeshes.h"
#include "content/Showroom.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/RenderSettings.h"
#include "content/SoundClips.h"
#include "host/audio/AudioClip.h"
#include "host/audio/NullAudioDevice.h"
#include "host/render/Mesh.h"
#include "host/render/Texture.h"
#include "host/render/gl/GlSurfaceKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using host::Vector3;

// Every triangle of a convex, closed shape faces away from its centre.
int InwardFacingTriangles(const host::Mesh& mesh)
{
    // The centre of the bounds serves as the inside point. That only works for convex shapes,
    // which is why the loop segments below need a test of their own.
    const Vector3 centre = mesh.Bounds().center;
    int inward = 0;
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const Vector3 a = v[static_cast<std::size_t>(t[i])];
        const Vector3 b = v[static_cast<std::size_t>(t[i + 1])];
        const Vector3 c = v[static_cast<std::size_t>(t[i + 2])];
        const Vector3 normal = Vector3::Cross(b - a, c - a); // clockwise front faces
        // The dot product is positive when the normal points the same way as the line from the
        // centre to the triangle's middle. A slope running corner to corner of its bounds passes
        // through the centre and gives about 0, so the small tolerance keeps rounding from
        // counting it as inward.
        if (Vector3::Dot(normal, (a + b + c) / 3.0f - centre) < -1e-6f)
            ++inward;
    }
    return inward;
}

TEST(PropMeshes, ConvexPropsAreValidAndFaceOutwards)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<host::Mesh> mesh;
        Vector3 size;
    };
    const Case cases[] = {
        {"box", content::BoxProp({2.0f, 1.0f, 3.0f}), {2.0f, 1.0f, 3.0f}},
        {"ramp", content::RampProp({4.0f, 1.5f, 6.0f}), {4.0f, 1.5f, 6.0f}},
        {"wedge", content::WedgeProp({3.0f, 1.0f, 5.0f}), {3.0f, 1.0f, 5.0f}},
        {"cylinder", content::CylinderProp({2.0f, 3.0f, 2.0f}, 16), {2.0f, 3.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.mesh, nullptr) << c.name;
        EXPECT_TRUE(c.mesh->IsValid()) << c.name;
        // Normals and tangents are per vertex, so their counts must match the vertices one for
        // one.
        EXPECT_EQ(c.mesh->Normals().size(), c.mesh->Vertices().size()) << c.name;
        EXPECT_EQ(c.mesh->Tangents().size(), c.mesh->Vertices().size()) << c.name;
        EXPECT_EQ(InwardFacingTriangles(*c.mesh), 0) << c.name;
        // Props stand on the ground, centred on x and z.
        EXPECT_NEAR(c.mesh->Bounds().Min().y, 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(c.mesh->Bounds().Size().x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(c.mesh->Bounds().Size().y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(c.mesh->Bounds().center.z, 0.0f, 1e-4f) << c.name;
    }
}

TEST(PropMeshes, ALoopSegmentsDrivingFaceLooksAtTheLoopsCentre)
{
    const float radius = 6.0f;
    // A full circle in 36 segments, 10 degrees each.
    const auto loop = content::LoopSegmentProp(radius, 4.0f, 0.0f, 360.0f, 36);
    ASSERT_TRUE(loop->IsValid());
    // The first quad of each segment is the driving face; its normal points to the centre.
    const auto& v = loop->Vertices();
    const auto& n = loop->Normals();
    // The loop rests on the ground at y = 0, so its centre is one radius up.
    const Vector3 centre{0.0f, radius, 0.0f};
    int checked = 0;
    // Each segment takes 16 vertices, four quads of four, so this stride lands on the first quad
    // of every segment. Changing the number or order of quads in the mesh builder breaks this
    // walk.
    for (std::size_t q = 0; q < v.size(); q += 16)
    {
        // Vertices q and q + 2 are opposite corners of the quad, so their average is its middle.
        const Vector3 mid = (v[q] + v[q + 2]) * 0.5f;
        // A cosine above 0.99 allows about 8 degrees of deviation; a face turned outwards would
        // give about -1.
        EXPECT_GT(Vector3::Dot(n[q], (centre - mid).Normalized()), 0.99f);
        ++checked;
    }
    // Guards the loop above: an empty mesh would otherwise pass without a single check.
    EXPECT_EQ(checked, 36);
}

TEST(CarModel, PartsAreValidAndWheelsSitOnTheGround)
{
    const content::CarStyle style;
    const content::CarMeshes car = content::BuildCarMeshes(style);
    for (const auto& mesh : {car.body, car.cabin, car.wheel, car.caliper})
    {
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->IsValid()) << mesh->Name();
        EXPECT_FALSE(mesh->Triangles().empty()) << mesh->Name();
    }
    // Extents are half the size, so the wheel's vertical extent is its radius.
    EXPECT_NEAR(car.wheel->Bounds().extents.y, style.wheelRadius, 0.01f);
    host::Vector3 wheels[4];
    content::WheelPositions(style, wheels);
    // The positions are wheel centres; one radius below each must be ground level.
    for (const Vector3 w : wheels)
        EXPECT_FLOAT_EQ(w.y - style.wheelRadius, 0.0f);
    EXPECT_LT(wheels[0].x, 0.0f);
    EXPECT_GT(wheels[0].z, 0.0f) << "front left is forward and left";
}

TEST(PaintTextures, TheSameSpecMakesTheSameTexelsOnEveryRun)
{
    for (const content::PaintSpec& recipe : content::GaragePaints())
    {
        const auto a = content::PaintTexture(recipe);
        const auto b = content::PaintTexture(recipe);
        ASSERT_NE(a, nullptr);
        // Compares the texels themselves, so equal content is enough and the two textures may be
        // separate objects.
        EXPECT_EQ(a->Pixels(), b->Pixels());
    }
    EXPECT_EQ(content::AsphaltTexture()->Pixels(), content::AsphaltTexture()->Pixels());
    const auto swatch = content::Swatch(host::Color::Red(), 8);
    EXPECT_EQ(swatch->GetPixel(3, 5), (host::Rgba8{255, 0, 0, 255}));
}

TEST(SoundClips, EveryClipIsMadeAndLoopsJoinWithoutAClick)
{
    const content::SoundClips sounds = content::MakeSoundClips();
    for (const auto& clip : sounds.All())
    {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.01f) << clip->Name();
        float peak = 0.0f;
        // Takes the absolute value, so a negative swing counts towards the peak as much as a
        // positive one.
        for (const float s : clip->Samples())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << clip->Name() << " is silent";
        EXPECT_LE(peak, 1.0f) << clip->Name();
    }
    // Only the clips that play on repeat have to join end to start; one-shots such as the crash
    // are left out.
    for (const auto& loop : {sounds.engineLoop, sounds.turboWhine, sounds.transmissionWhine, sounds.tireSkid,
                             sounds.offRoadRoll, sounds.wind, sounds.scrape})
    {
        const auto samples = loop->Samples();
        // The step from the last sample back to the first is no bigger than steps inside the clip.
        float biggestStep = 0.0f;
        // The clip's own steepest step is the yardstick: a noisy skid may jump further at its join
        // than a smooth whine. The 1% margin absorbs rounding.
        for (std::size_t i = 1; i < samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::abs(samples.front() - samples.back()), biggestStep * 1.01f) << loop->Name();
    }
    EXPECT_EQ(content::MakeSoundClips().crash->Samples().size(), sounds.crash->Samples().size());
    const auto again = content::MakeSoundClips();
    // This form of std::equal takes its length from the first range alone, so the second must hold
    // at least as many samples.
    EXPECT_TRUE(std::equal(again.wind->Samples().begin(), again.wind->Samples().end(),
                           sounds.wind->Samples().begin()));
}

// A silent device gets every clip with its name, rate and length but nothing synthesized; a device
// that plays gets the full set.
TEST(SoundClips, ASilentDeviceGetsTheSilentSet)
{
    const content::SoundClips full = content::MakeSoundClips();
    const content::SoundClips silent = content::MakeSoundClips(content::Synthesis::Silent);
    const auto fullClips = full.All();
    const auto silentClips = silent.All();
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(fullClips.size(), silentClips.size());
    for (std::size_t i = 0; i < fullClips.size(); ++i)
    {
        EXPECT_EQ(silentClips[i]->Name(), fullClips[i]->Name());
        EXPECT_EQ(silentClips[i]->SampleRate(), fullClips[i]->SampleRate());
        // Equal frame counts at equal rates keep the durations identical, so anything timed by a
        // clip's length behaves the same without sound.
        EXPECT_EQ(silentClips[i]->FrameCount(), fullClips[i]->FrameCount()) << fullClips[i]->Name();
        EXPECT_TRUE(std::all_of(silentClips[i]->Samples().begin(), silentClips[i]->Samples().end(),
                                [](float s) { return s == 0.0f; }))
            << fullClips[i]->Name();
    }

    // Overrides only the name and the rendering, so what the base class reports by default has to
    // count as a device that plays.
    struct PlayingDevice final : host::AudioDevice
    {
        std::string_view BackendName() const override { return "test"; }
        void Render(host::World&, std::span<host::AudioSource* const>, float) override {}
    };
    host::World world;
    EXPECT_EQ(&content::Sounds(world), &content::Sounds(world)) << "one shared set";
    host::NullAudioDevice null;
    world.AddSystem(&null);
    // Under the null device the world gets a different clip object from the full set that Sounds()
    // returns without a world.
    EXPECT_NE(content::Sounds(world).coin.get(), content::Sounds().coin.get());
    // Each device is unregistered before the next is added, so the world has one at a time. It
    // also has to happen before the test ends: the devices are declared after the world and are
    // destroyed before it.
    world.RemoveSystem(&null);
    PlayingDevice playing;
    world.AddSystem(&playing);
    // Pointer equality shows that the full set is shared rather than synthesized again for this
    // world.
    EXPECT_EQ(content::Sounds(world).coin.get(), content::Sounds().coin.get());
    world.RemoveSystem(&playing);
}

TEST(Showroom, TheCarTurnsOnItsTurntableOnGameTime)
{
    host::World world;
    content::ShowroomOptions options;
    options.turntableDegreesPerSecond = 30.0f;
    const content::Showroom room = content::BuildShowroom(world, options);
    ASSERT_NE(room.car, nullptr);
    ASSERT_NE(room.label, nullptr);
    EXPECT_EQ(room.car->Parent(), room.turntable);
    // 50 frames of 0.02 s make one second, which at 30 degrees per second is a turn of 30 degrees.
    for (int frame = 0; frame < 50; ++frame)
        world.RunFrame(0.02f);
    EXPECT_NEAR(room.car->GetTransform().EulerAngles().y, 30.0f, 0.1f);
    world.SetTimeScale(0.0f); // paused: the showroom holds still
    for (int frame = 0; frame < 50; ++frame)
        world.RunFrame(0.02f);
    // Another second of frames at time scale 0 must leave the angle where it was.
    EXPECT_NEAR(room.car->GetTransform().EulerAngles().y, 30.0f, 0.1f);
    // Render settings are static and outlive this world, so they are put back for the tests that
    // follow.
    host::RenderSettings::ResetToDefaults();
}

TEST(GlSurfaceKind, ShaderNamesPickBlendingAndLighting)
{
    using host::gl::Blend;
    struct Case
    {
        const char* shader;
        Blend blend;
        bool lit;
    };
    // The names include traps for plain substring matching: "Unlit" contains "lit" yet must not be
    // lit, while "Tire marks" is lit without saying so. "Lit (fade)" has to blend although it
    // lacks the word "transparent".
    for (const Case c :
         {Case{"Lit", Blend::Opaque, true}, Case{"Unlit texture", Blend::Opaque, false},
          Case{"Lit transparent", Blend::Alpha, true},
          Case{"Tire marks", Blend::Alpha, true}, Case{"Particles blended", Blend::Alpha, false},
          Case{"Particle additive", Blend::Additive, false}, Case{"Lit (fade)", Blend::Alpha, true},
          Case{"Unlit transparent", Blend::Alpha, false}, Case{"Sky", Blend::Opaque, false}})
    {
        const host::gl::SurfaceKind kind = host::gl::ClassifyShader(c.shader);
        EXPECT_EQ(kind.blend, c.blend) << c.shader;
        EXPECT_EQ(kind.lit, c.lit) << c.shader;
    }
}

} // namespace
