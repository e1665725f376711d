/*
 * Checks what a renderer is asked to draw, by counting and without a graphics backend. A renderer
 * is added to a world as a system, the world runs frames, and the test reads the counts of the
 * last frame or of all frames. Most scenes are built from AddProp, which makes one visible object
 * that a test can then spoil in a single way. One test uses a recording renderer instead, to see
 * the order of cameras and what each was given. A renderer that was added is taken out of the
 * world again before the test ends.
 */
#include "host/render/NullRenderer.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Returns a new mesh on each call, so clearing one prop's mesh leaves the others alone. It uses
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::shared_ptr<host::Mesh> Triangle()
{
    auto mesh = host::Mesh::Create("tri");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}));
    return mesh;
}

// Makes an object with all that drawing needs: a mesh, an enabled renderer and at least one
// material by default. The number of materials is also the number of submissions it should cause.
host::MeshRenderer& AddProp(host::World& world, const char* name, int materials = 1)
{
    host::GameObject& object = world.CreateObject(name);
    object.AddComponent<host::MeshFilter>().mesh = Triangle();
    auto& renderer = object.AddComponent<host::MeshRenderer>();
    for (int i = 0; i < materials; ++i)
        renderer.materials.push_back(host::Material::Create("m"));
    return renderer;
}

// A backend that writes down which cameras it drew and what each saw.
class RecordingRenderer final : public host::Renderer
{
public:
    std::string_view BackendName() const override { return "recording"; }
    bool Screenshot(const std::string&) override { return false; }
    // Filled together with items, so the same index in both belongs to the same view, in the order
    // drawn.
    std::vector<std::string> cameras;
    std::vector<std::size_t> items;

protected:
    void DrawView(const host::RenderView& view) override
    {
        cameras.push_back(view.camera->GetGameObject().Name());
        items.push_back(view.items.size());
    }
};

TEST(NullRenderer, CountsFramesAndOneSubmissionPerMaterialOfEachVisibleRenderer)
{
    host::World world;
    host::NullRenderer renderer{host::NullRenderer::Mode::CountDraws};
    // The renderer is declared after the world and so is destroyed first, which is why it is
    // removed at the end of the test.
    world.AddSystem(&renderer);
    world.CreateObject("camera").AddComponent<host::Camera>();
    AddProp(world, "ramp");
    AddProp(world, "car body", 2);

    // From here on each object lacks one thing: an enabled renderer, an active object, a mesh, a
    // filter, or being in this world. None of them may add to the count.
    AddProp(world, "disabled").SetEnabled(false);
    AddProp(world, "hidden").GetGameObject().SetActive(false);
    AddProp(world, "no mesh").GetGameObject().GetComponent<host::MeshFilter>()->mesh = nullptr;
    world.CreateObject("no filter")
        .AddComponent<host::MeshRenderer>()
        .materials.push_back(host::Material::Create());
    host::World other;
    AddProp(other, "elsewhere");

    world.RunFor(0.5f);
    // Half a second makes 30 frames of 1/60 s. Each has one submission for the ramp and two for
    // the car body, so 3 per frame and 90 in total.
    EXPECT_EQ(renderer.Totals().frames, 30);
    EXPECT_EQ(renderer.LastFrame().views, 1);
    EXPECT_EQ(renderer.LastFrame().drawSubmissions, 3);
    EXPECT_EQ(renderer.Totals().drawSubmissions, 90);
    world.RemoveSystem(&renderer);
}

TEST(NullRenderer, EachCameraDrawsTheLayersOfItsMaskInOrderOfDepth)
{
    host::World world;
    RecordingRenderer renderer;
    world.AddSystem(&renderer);
    // Created first but with the higher depth, so drawing in order of creation would give the
    // wrong result.
    auto& overlay = world.CreateObject("overlay").AddComponent<host::Camera>();
    overlay.depth = 5.0f;
    overlay.cullingMask = 1u << 5; // the UI layer only
    auto& main = world.CreateObject("main").AddComponent<host::Camera>();
    main.depth = -1.0f;
    // Every layer except 5. The road and the tree keep their default layer, so this camera gets
    // two items and the overlay only the hud.
    main.cullingMask = ~(1u << 5);
    AddProp(world, "road");
    AddProp(world, "hud").GetGameObject().SetLayer(5);
    AddProp(world, "tree");

    world.RunFrame(1.0f / 60);
    EXPECT_EQ(renderer.cameras, (std::vector<std::string>{"main", "overlay"}));
    EXPECT_EQ(renderer.items, (std::vector<std::size_t>{2, 1}));
    world.RemoveSystem(&renderer);
}

TEST(NullRenderer, DrawsNothingWithoutACameraButStillCountsTheFrame)
{
    host::World world;
    host::NullRenderer renderer{host::NullRenderer::Mode::CountDraws};
    world.AddSystem(&renderer);
    AddProp(world, "ramp");
    world.RunFrame(0.02f);
    EXPECT_EQ(renderer.Totals().frames, 1);
    EXPECT_EQ(renderer.Totals().views, 0);
    EXPECT_EQ(renderer.Totals().drawSubmissions, 0);
    world.RemoveSystem(&renderer);
}

TEST(NullRenderer, ParticleEffectsWithLiveParticlesAreOneSubmissionEach)
{
    host::World world;
    host::NullRenderer renderer{host::NullRenderer::Mode::CountDraws};
    world.AddSystem(&renderer);
    world.CreateObject("camera").AddComponent<host::Camera>();
    host::GameObject& smoke = world.CreateObject("smoke");
    // Switched off while the component is added, so that playOnAwake can be cleared before the
    // effect wakes. Otherwise it might start emitting by itself and spoil the empty first frame.
    smoke.SetActive(false);
    auto& effect = smoke.AddComponent<host::ParticleEffect>();
    effect.playOnAwake = false;
    smoke.SetActive(true);

    world.RunFrame(0.02f);
    EXPECT_EQ(renderer.LastFrame().drawSubmissions, 0) << "an empty effect draws nothing";
    host::EmitParams puff;
    (void)effect.Emit(puff, 4);
    world.RunFrame(0.02f);
    EXPECT_EQ(renderer.LastFrame().drawSubmissions, 1);
    // Four particles but one submission: the whole effect is drawn at once.
    EXPECT_EQ(renderer.LastFrame().particles, 4);
    world.RemoveSystem(&renderer);
}

TEST(NullRenderer, ScreenshotIsRefusedWithALogLine)
{
    host::NullRenderer renderer{host::NullRenderer::Mode::CountDraws};
    host::LogCapture log;
    EXPECT_FALSE(renderer.Screenshot("/tmp/shot.png"));
    EXPECT_TRUE(log.Contains("no renderer: screenshot skipped"));
    EXPECT_EQ(renderer.BackendName(), "null");
}

TEST(NullRenderer, DebugLinesLiveForTheirDurationOfGameTime)
{
    host::World world;
    host::NullRenderer renderer{host::NullRenderer::Mode::CountDraws};
    world.AddSystem(&renderer);
    world.CreateObject("camera").AddComponent<host::Camera>();
    world.RunFrame(1.0f / 60);

    host::DebugLines& lines = renderer.Lines();
    // Lines are added between frames and must survive until the next one has drawn them. That
    // frame shows both, and afterwards only the ray with its one second is left.
    lines.DrawLine({0, 0, 0}, {0, 1, 0}, host::Color::Red());        // this frame only
    lines.DrawRay({0, 0, 0}, {1, 0, 0}, host::Color::Green(), 1.0f); // one second
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(renderer.LastFrame().debugLines, 2);
    EXPECT_EQ(renderer.LastFrame().drawSubmissions, 1) << "the frame's lines go out in one batch";
    EXPECT_EQ(lines.Count(), 1u);

    world.SetTimeScale(0.0f);
    // Five seconds of frames at time scale 0 add no game time, so the ray is no older afterwards.
    world.RunFor(5.0f);
    EXPECT_EQ(lines.Count(), 1u) << "lines expire on game time, which a pause holds";
    world.SetTimeScale(1.0f);
    // With the frame already run, the ray is now 59/60 s old and still there. Two more frames make
    // it 61/60 s, clearly past its second, so rounding at exactly 60/60 cannot decide the result.
    world.RunFor(58.0f / 60.0f);
    EXPECT_EQ(lines.Count(), 1u);
    world.RunFor(2.0f / 60.0f);
    EXPECT_EQ(lines.Count(), 0u);
    world.RemoveSystem(&renderer);
}

TEST(NullRenderer, AnInstantiatedPropIsDrawnBesideItsOriginal)
{
    host::World world;
    host::NullRenderer renderer{host::NullRenderer::Mode::CountDraws};
    world.AddSystem(&renderer);
    world.CreateObject("camera").AddComponent<host::Camera>();
    host::GameObject& coin = world.CreateTemplate("coin");
    coin.AddComponent<host::MeshFilter>().mesh = Triangle();
    coin.AddComponent<host::MeshRenderer>().materials.push_back(host::Material::Create("gold"));
    // A camera is present and the template has a mesh and a material, so being a template is the
    // only reason for it not to be drawn.
    world.RunFrame(0.02f);
    EXPECT_EQ(renderer.LastFrame().drawSubmissions, 0) << "templates are never drawn";

    host::GameObject& a = world.Instantiate(coin);
    world.Instantiate(coin);
    world.RunFrame(0.02f);
    // One for each copy; the template itself still adds nothing.
    EXPECT_EQ(renderer.LastFrame().drawSubmissions, 2);
    EXPECT_EQ(a.GetComponent<host::MeshRenderer>()->SharedMaterial(),
              coin.GetComponent<host::MeshRenderer>()->SharedMaterial())
        << "copies share the material asset";
    world.Destroy(&a);
    // The count is read after a second frame, so the copy need not be gone from the first frame
    // after Destroy. The other copy must go on being drawn.
    world.RunFrame(0.02f);
    world.RunFrame(0.02f);
    EXPECT_EQ(renderer.LastFrame().drawSubmissions, 1);
    world.RemoveSystem(&renderer);
}

} // namespace
