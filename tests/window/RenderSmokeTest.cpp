// The GL renderer in a real window (a virtual X server where there is no display): what a player
// would see, checked on the pixels read back from the screen.

#include "WindowTestSupport.h"

#include "content/MeshBuilder.h"
#include "content/PropMeshes.h"
#include "content/Showroom.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSettings.h"
#include "host/render/Texture.h"
#include "host/render/gl/GlProgram.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

namespace windowtest
{
namespace
{

using host::Color;
using host::Rgba8;
using host::Vector3;

bool IsWhite(Rgba8 p)
{
    return p.r > 225 && p.g > 225 && p.b > 225;
}
bool IsLabelYellow(Rgba8 p)
{
    return p.r > 200 && p.g > 150 && p.b < 100;
}

class RenderSmokeTest : public GlWindowTest
{
protected:
    host::GameObject& Cube(const char* name, Vector3 position, std::shared_ptr<host::Material> material,
                           std::shared_ptr<host::Mesh> mesh = nullptr)
    {
        host::GameObject& object = world->CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<host::MeshFilter>().mesh = mesh ? mesh : content::BoxProp({1.0f, 1.0f, 1.0f});
        object.AddComponent<host::MeshRenderer>().SetSharedMaterial(std::move(material));
        return object;
    }
    // The reddest pixel within two pixels of a world point: a one-pixel line need not cross its centre.
    int MaxRedAround(const host::Camera& camera, Vector3 world) const
    {
        const Vector3 screen = camera.WorldToScreenPoint(world, renderer->ViewportSize());
        int best = 0;
        CountIn(host::Rect{screen.x - 2.0f, screen.y - 2.0f, 5.0f, 5.0f},
                [&](Rgba8 p)
                {
                    best = std::max<int>(best, p.r);
                    return false;
                });
        return best;
    }
};

TEST_F(RenderSmokeTest, ShowroomScreenshotIsNotBlankAndShowsTheLabel)
{
    const content::Showroom room = content::BuildShowroom(*world);
    Frames(5);

    const std::string path = testing::TempDir() + "showroom.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    const auto decoded = host::Texture::FromPng(bytes, "screenshot");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Width(), static_cast<int>(renderer->ViewportSize().x));
    EXPECT_EQ(decoded->Height(), static_cast<int>(renderer->ViewportSize().y));

    // A lit, textured, fogged scene has many colours; a blank or single-colour frame has one or two.
    std::set<std::uint32_t> colours;
    for (const Rgba8 p : decoded->Pixels())
        colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    EXPECT_GT(colours.size(), 200u);

    // The title's white and yellow runs are inside the label's rectangle, and the yellow only there.
    const host::Rect label =
        room.label->GetGameObject().GetComponent<host::UiRect>()->ScreenRect(ui->ScreenSize());
    EXPECT_GT(CountIn(label, IsWhite), 300);
    EXPECT_GT(CountIn(label, IsLabelYellow), 150);
    const host::Rect below{label.x, label.y - label.height * 2.0f, label.width, label.height};
    EXPECT_EQ(CountIn(below, IsLabelYellow), 0);
}

TEST_F(RenderSmokeTest, ShadowsAreDrawnFromTheMediumQualityLevelUp)
{
    (void)content::BuildShowroom(*world);
    struct Case
    {
        int level;
        bool shadows;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, true}};
    std::int64_t withoutShadows = -1;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(host::QualitySettings::SetQualityLevel(c.level));
        Frames(1); // applying a level shows in the very next frame
        const std::int64_t submissions = renderer->LastFrame().drawSubmissions;
        if (!c.shadows)
        {
            if (withoutShadows >= 0)
            {
                EXPECT_EQ(submissions, withoutShadows) << "level " << c.level;
            }
            withoutShadows = submissions;
        }
        else
        {
            // The shadow map draws every caster once more.
            EXPECT_GT(submissions, withoutShadows) << "level " << c.level;
        }
        int width = 0, height = 0;
        const std::size_t pixels = Screen(width, height).size();
        EXPECT_EQ(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            << "level " << c.level;
    }
}

// Each program is compiled when a frame first needs it: the lightest level never builds the
// per-pixel or shadow programs, and raising the level builds them in the next frame.
TEST_F(RenderSmokeTest, ProgramsAreBuiltWhenAFrameFirstNeedsThem)
{
    EXPECT_EQ(renderer->ProgramsBuilt(), 1) << "only the plain surface program is built at start";
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(0));
    (void)content::BuildShowroom(*world);
    Frames(3);
    const int light = renderer->ProgramsBuilt();
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(3));
    Frames(1);
    // Shadowed per-pixel surfaces and the shadow map's own program at least.
    EXPECT_GE(renderer->ProgramsBuilt(), light + 2);
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel));
}

// The lightest level lights surfaces at their corners: a face turned to the sun is bright, the same
// face with the sun behind it shows only the ambient light.
TEST_F(RenderSmokeTest, TheLightestLevelStillLightsSurfacesByTheirFacing)
{
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(0));
    host::Camera& camera = BlackCamera();
    host::RenderSettings::Active().fog = false;
    host::RenderSettings::Active().ambientLight = {0.1f, 0.1f, 0.1f, 1.0f};
    auto white = host::Material::Create("white", "Lit");
    Cube("box", {0.0f, 0.0f, 5.0f}, white);
    host::GameObject& sun = world->CreateObject("Sun");
    auto& light = sun.AddComponent<host::Light>();
    light.type = host::LightType::Directional;
    struct Case
    {
        float yaw; // 0: the light travels +z, onto the face the camera sees
        bool bright;
    };
    for (const Case c : {Case{0.0f, true}, Case{180.0f, false}})
    {
        sun.GetTransform().SetRotation(host::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        Frames(1);
        const Rgba8 p = PixelAt(camera, {0.0f, 0.0f, 4.5f});
        if (c.bright)
            EXPECT_GT(p.r, 150) << "lit face";
        else
            EXPECT_LT(p.r, 60) << "face with the sun behind it";
    }
    host::RenderSettings::ResetToDefaults();
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel));
}

// A slanted white edge on black: without multisampling (a software rasteriser) the default level shows
// hard stair steps, the richest level blends them into greys.
TEST_F(RenderSmokeTest, TheRichestLevelSmoothsStairStepsOnEdges)
{
    host::Camera& camera = BlackCamera();
    host::GameObject& box = Cube("slab", {0.0f, 0.0f, 6.0f}, host::Material::Create("white", "Unlit"));
    box.GetTransform().SetRotation(host::Quaternion::Euler(0.0f, 0.0f, 17.0f));
    const Vector3 screen = camera.WorldToScreenPoint({0.0f, 0.0f, 6.0f}, renderer->ViewportSize());
    const host::Rect around{screen.x - 80.0f, screen.y - 80.0f, 160.0f, 160.0f};
    auto grey = [](Rgba8 p) { return p.r > 40 && p.r < 215; };
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(3));
    Frames(1);
    const int hard = CountIn(around, grey);
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(5));
    Frames(1);
    const int smooth = CountIn(around, grey);
    EXPECT_GT(smooth, 100) << "the edges of the slab blend into the background";
    if (renderer->SoftwareRasterizer())
    {
        EXPECT_LT(hard, smooth / 4) << "the default level leaves the edges hard on a software rasteriser";
    }
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel));
}

// The edge of a shadow near the camera, where a texel of the shadow map spans several pixels: per
// column, the row where the ground turns from shadowed to lit is found to a fraction of a pixel. A
// stair step is a jump of that row between neighbouring columns (a texel's height at once); filtered
// lookups spread each step over many columns and rows.
struct ShadowEdge
{
    float worstJump = 0.0f; // pixels the edge moves between neighbouring columns, at most
    float meanWidth = 0.0f; // pixels per column between nearly shadowed and nearly lit
    int columns = 0;
};

ShadowEdge MeasureShadowEdge(const std::vector<Rgba8>& pixels, int width, int height)
{
    ShadowEdge edge;
    float last = -1.0f, widthSum = 0.0f;
    for (int x = width / 4; x < width * 3 / 4; ++x)
    {
        auto at = [&](int y) { return static_cast<float>(pixels[static_cast<std::size_t>(y * width + x)].r); };
        float bright = 0.0f;
        for (int y = 0; y < height; ++y)
            bright = std::max(bright, at(y));
        // From the bottom (the shadow near the wall) up to the first lit ground.
        const float dark = at(height / 8);
        const float middle = 0.5f * (dark + bright);
        float crossing = -1.0f;
        for (int y = height / 8; y < height - 1 && crossing < 0.0f; ++y)
            if (at(y) < middle && at(y + 1) >= middle)
            {
                crossing = static_cast<float>(y) + (middle - at(y)) / (at(y + 1) - at(y));
                for (int k = std::max(y - 16, 0); k <= std::min(y + 16, height - 1); ++k)
                    widthSum += at(k) > dark + 0.1f * (bright - dark) && at(k) < bright - 0.1f * (bright - dark);
            }
        if (bright - dark < 60.0f || crossing < 0.0f)
        {
            last = -1.0f;
            continue;
        }
        if (last >= 0.0f)
            edge.worstJump = std::max(edge.worstJump, std::fabs(crossing - last));
        last = crossing;
        ++edge.columns;
    }
    edge.meanWidth = edge.columns > 0 ? widthSum / static_cast<float>(edge.columns) : 0.0f;
    return edge;
}

TEST_F(RenderSmokeTest, AShadowsEdgeNearTheCameraShowsNoStairSteps)
{
    host::Camera& camera = BlackCamera();
    camera.GetTransform().SetPosition({0.0f, 2.5f, 0.0f});
    camera.GetTransform().SetRotation(host::Quaternion::Euler(20.0f, 0.0f, 0.0f));
    host::RenderSettings::Active().fog = false;
    host::RenderSettings::Active().ambientLight = {0.15f, 0.15f, 0.15f, 1.0f};
    auto matte = host::Material::Create("Matte", "Lit");
    matte->SetFloat("gloss", 0.0f);
    Cube("Ground", {0.0f, -0.1f, 10.0f}, matte, content::BoxProp({60.0f, 0.2f, 60.0f}));
    // A long wall behind the camera's view, turned a little, throws its shadow forward across it.
    host::GameObject& wall = Cube("Wall", {0.0f, 0.0f, -3.0f}, matte, content::BoxProp({60.0f, 4.0f, 0.3f}));
    wall.GetTransform().SetRotation(host::Quaternion::Euler(0.0f, 9.0f, 0.0f));
    host::GameObject& sun = world->CreateObject("Sun");
    auto& light = sun.AddComponent<host::Light>();
    light.type = host::LightType::Directional;
    sun.GetTransform().SetRotation(host::Quaternion::Euler(25.0f, 0.0f, 0.0f));
    struct Case
    {
        int level;
        bool smooth; // four filtered lookups; the medium level's single one keeps the steps
    };
    for (const Case c : {Case{3, true}, Case{5, true}, Case{2, false}})
    {
        ASSERT_TRUE(host::QualitySettings::SetQualityLevel(c.level));
        Frames(1);
        int width = 0, height = 0;
        const std::vector<Rgba8> pixels = Screen(width, height);
        const ShadowEdge edge = MeasureShadowEdge(pixels, width, height);
        ASSERT_GT(edge.columns, width / 3) << "level " << c.level << ": the edge crosses the view";
        if (c.smooth)
        {
            EXPECT_LT(edge.worstJump, 1.0f) << "level " << c.level << ": no stair steps";
            EXPECT_GT(edge.meanWidth, 6.0f) << "level " << c.level << ": a soft edge";
        }
        else
        {
            // The measure sees stair steps where they are.
            EXPECT_GT(edge.worstJump, 1.5f) << "level " << c.level;
        }
    }
    host::RenderSettings::ResetToDefaults();
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel));
}

// Every build of the surface program and the edge smoothing compile in this driver's dialect.
TEST_F(RenderSmokeTest, EveryVariantOfTheSurfaceProgramBuilds)
{
    const auto dialect = window->IsGles() ? host::gl::GlslDialect::Es300 : host::gl::GlslDialect::Desktop330;
    for (const auto lighting : {host::gl::SurfaceLighting::Unlit, host::gl::SurfaceLighting::PerVertex,
                                host::gl::SurfaceLighting::PerPixel})
        for (const int taps : {0, 1, 4})
            for (int fog = 0; fog < 4; ++fog)
                for (const bool additive : {false, true})
                    // Textures and point lights touch separate lines: each is left out once.
                    for (const bool rare : {false, true})
                    {
                        const host::gl::SurfaceFeatures features{lighting, taps, fog, additive, !rare, rare};
                        EXPECT_NE(host::gl::GlProgram::Build(host::gl::SurfaceShader(), dialect,
                                                             host::gl::SurfaceDefines(features)),
                                  nullptr)
                            << host::gl::SurfaceDefines(features);
                    }
    EXPECT_NE(host::gl::GlProgram::Build(host::gl::EdgeSmoothShader(), dialect), nullptr);
}

TEST_F(RenderSmokeTest, OneWriteToASharedMaterialRecoloursEveryObjectUsingIt)
{
    host::Camera& camera = BlackCamera();
    auto paint = host::Material::Create("Paint", "Unlit");
    Cube("Left", {-1.5f, -0.5f, 6.0f}, paint);
    Cube("Right", {1.5f, -0.5f, 6.0f}, paint);
    for (const Color colour : {Color::Red(), Color::Blue()})
    {
        paint->SetMainColor(colour);
        Frames(1);
        for (const float x : {-1.5f, 1.5f})
        {
            const Rgba8 p = PixelAt(camera, {x, 0.0f, 6.0f});
            EXPECT_EQ(p, Rgba8::FromColor(colour)) << "cube at x " << x;
        }
    }
}

TEST_F(RenderSmokeTest, ADynamicMeshIsUploadedOnlyWhenItChanged)
{
    BlackCamera();
    auto mesh = content::BoxProp({1.0f, 1.0f, 1.0f});
    mesh->MarkDynamic();
    Cube("Marks", {0.0f, 0.0f, 5.0f}, host::Material::Create("Marks", "Unlit"), mesh);
    Frames(1);
    const std::int64_t first = renderer->MeshUploads();
    Frames(4);
    EXPECT_EQ(renderer->MeshUploads(), first);
    mesh->EditVertices()[0].y += 0.1f;
    Frames(1);
    EXPECT_EQ(renderer->MeshUploads(), first + 1);
    Frames(3);
    EXPECT_EQ(renderer->MeshUploads(), first + 1);
}

TEST_F(RenderSmokeTest, TransparentSurfacesBlendOverOpaqueOnes)
{
    host::Camera& camera = BlackCamera();
    auto white = host::Material::Create("Wall", "Unlit");
    Cube("Wall", {0.0f, -2.0f, 10.0f}, white, content::BoxProp({8.0f, 4.0f, 0.2f}));
    auto glass = host::Material::Create("Glass", "Unlit transparent");
    glass->SetMainColor({1.0f, 0.0f, 0.0f, 0.5f});
    // One pane facing the camera: a single layer of glass.
    content::MeshBuilder pane;
    pane.Quad({-1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f},
              Color::White());
    Cube("Glass", {0.0f, 0.0f, 5.0f}, glass, pane.Build("Pane"));
    Frames(1);
    const Rgba8 p = PixelAt(camera, {0.0f, 0.0f, 5.0f});
    EXPECT_GT(p.r, 240);
    EXPECT_NEAR(p.g, 128, 6);
    EXPECT_NEAR(p.b, 128, 6);
}

TEST_F(RenderSmokeTest, FogCoversFarSurfacesAndSparesNearOnes)
{
    host::Camera& camera = BlackCamera();
    camera.farClipPlane = 500.0f;
    host::RenderSettings& settings = host::RenderSettings::Active();
    settings.fog = true;
    settings.fogMode = host::FogMode::Linear;
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 100.0f;
    settings.fogColor = Color::Blue();
    auto white = host::Material::Create("White", "Unlit");
    Cube("Near", {-1.0f, -0.5f, 6.0f}, white);
    Cube("Far", {30.0f, -15.0f, 200.0f}, white, content::BoxProp({30.0f, 30.0f, 1.0f}));
    Frames(1);
    EXPECT_EQ(PixelAt(camera, {-1.0f, 0.0f, 5.5f}), Rgba8::FromColor(Color::White()));
    EXPECT_EQ(PixelAt(camera, {30.0f, 0.0f, 199.0f}), Rgba8::FromColor(Color::Blue()));
}

// Fog is worked out per pixel: the middle of a big ground slab is near the camera though its corners
// are a kilometre away, so it stays clear while its far part fades into the fog.
TEST_F(RenderSmokeTest, FogOnABigGroundFollowsEachPixelsDistance)
{
    host::Camera& camera = BlackCamera();
    camera.farClipPlane = 2000.0f;
    host::RenderSettings& settings = host::RenderSettings::Active();
    settings.fog = true;
    settings.fogMode = host::FogMode::ExponentialSquared;
    settings.fogDensity = 0.01f;
    settings.fogColor = Color::Blue();
    Cube("Ground", {0.0f, -2.0f, 0.0f}, host::Material::Create("White", "Unlit"),
         content::BoxProp({2000.0f, 0.2f, 2000.0f}));
    Frames(1);
    const Rgba8 near = PixelAt(camera, {0.0f, -1.8f, 6.0f});
    EXPECT_GT(near.r, 230) << "six metres away the ground is still white";
    const Rgba8 far = PixelAt(camera, {0.0f, -1.8f, 600.0f});
    EXPECT_LT(far.r, 20) << "six hundred metres away it is fog";
    EXPECT_GT(far.b, 230);
}

TEST_F(RenderSmokeTest, EmittedParticlesAndDebugLinesShowForTheirLifetime)
{
    host::Camera& camera = BlackCamera();
    host::GameObject& flames = world->CreateObject("Boost Flame");
    host::ParticleEffect& effect = flames.AddComponent<host::ParticleEffect>();
    effect.Stop(true); // the boost keeps its flames off until the key goes down
    flames.AddComponent<host::MeshRenderer>().SetSharedMaterial(
        host::Material::Create("Flame", "Particle additive"));
    Frames(1);
    EXPECT_FALSE(effect.IsPlaying());

    host::EmitParams params;
    params.position = {-1.0f, 0.0f, 6.0f};
    params.startSize = 1.5f;
    params.startLifetime = 0.5f;
    params.startColor = Color::Green();
    params.rotation = 30.0f;
    params.randomSeed = 7;
    ASSERT_EQ(effect.Emit(params), 1);
    renderer->Lines().DrawLine({0.5f, -1.0f, 6.0f}, {0.5f, 1.0f, 6.0f}, Color::Red(), 0.2f);
    Frames(1);
    const Rgba8 particle = PixelAt(camera, params.position);
    EXPECT_GT(particle.g, 200);
    EXPECT_LT(particle.r, 30);
    // With multisampling a one-pixel line may cover only some samples of its pixel.
    EXPECT_GT(MaxRedAround(camera, {0.5f, 0.0f, 6.0f}), 100);

    Frames(40); // 0.67 s: both have run out
    EXPECT_EQ(PixelAt(camera, params.position), Rgba8::FromColor(Color::Black()));
    EXPECT_EQ(MaxRedAround(camera, {0.5f, 0.0f, 6.0f}), 0);
}

TEST(GlesShaders, TheSameShadersBuildAsGlslEs300)
{
    SKIP_WITHOUT_DISPLAY();
    host::WindowSettings settings;
    settings.preferGles = true;
    settings.vsync = false;
    auto window = host::Window::Open(settings);
    ASSERT_NE(window, nullptr);
    if (!window->IsGles())
        GTEST_SKIP() << "this driver offers no OpenGL ES 3 context";
    auto renderer = host::CreateGlRenderer({host::gl::GlslDialect::Es300});
    EXPECT_NE(renderer, nullptr);
    for (const auto lighting : {host::gl::SurfaceLighting::PerVertex, host::gl::SurfaceLighting::PerPixel})
        for (const int taps : {0, 1, 4})
        {
            const host::gl::SurfaceFeatures features{lighting, taps, 3, false};
            EXPECT_NE(host::gl::GlProgram::Build(host::gl::SurfaceShader(), host::gl::GlslDialect::Es300,
                                                 host::gl::SurfaceDefines(features)),
                      nullptr)
                << host::gl::SurfaceDefines(features);
        }
    for (const host::gl::ShaderPair* other :
         {&host::gl::ShadowShader(), &host::gl::ParticleShader(), &host::gl::LineShader(),
          &host::gl::UiShader(), &host::gl::EdgeSmoothShader()})
        EXPECT_NE(host::gl::GlProgram::Build(*other, host::gl::GlslDialect::Es300), nullptr) << other->name;
}

} // namespace
} // namespace windowtest
