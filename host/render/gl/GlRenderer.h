#pragma once
// GlRenderer: the OpenGL 3.3 core (or OpenGL ES 3.0) backend of the renderer, drawing into the GL
// context current on the main thread (the window's). Per camera view: a shadow map of the brightest
// directional light from the medium quality level up, the opaque surfaces nearest first, then the
// transparent ones farthest first (tire marks, glass), then particle quads; debug lines last,
// through the last camera. The quality level's resolution scale and multisampling pick an offscreen
// target that is resolved onto the window at the end of the frame; the UI (UiDrawBackend) draws
// after that at full resolution, and Screenshot reads the window's back buffer, UI included.
//
// Materials: "surfaceTexture" with its offset and scale, "tint", "glow", "gloss" and "flattenNormal"
// (tire flattening); the shader name picks the blending (GlSurfaceKind.h). A
// particle effect draws with the first material of a MeshRenderer on its own object (one without a
// MeshFilter, so it draws no mesh), else as soft white discs. Create with CreateGlRenderer while the
// context is current; it owns its GL objects and must die before the context. Shader programs are
// compiled the first time a frame needs them (GlProgramSet). Main thread only.

#include "host/render/Renderer.h"
#include "host/render/Rgba8.h"
#include "host/render/gl/GlShaderSource.h"
#include "host/render/gl/GlSurfaceKind.h"
#include "host/ui/draw/UiDrawList.h"

#include <memory>
#include <vector>

namespace host
{

class Material;
class Texture;
class Light;
class ParticleEffect;

namespace gl
{
class GlProgram;
class GlProgramSet;
class GlMeshCache;
class GlTextureCache;
class GlShadowMap;
class GlFrameTarget;
struct GlMesh;
struct SurfaceKind;
} // namespace gl

struct GlRendererSettings
{
    gl::GlslDialect dialect = gl::GlslDialect::Desktop330; // Es300 for a GLES 3 context
    // A software rasterizer (llvmpipe) shades every sample: 2x multisampling costs it more than twice
    // the frame, so the quality level's anti-aliasing is left off there unless this is set.
    bool multisampleOnSoftware = false;
};

class GlRenderer final : public Renderer, public UiDrawBackend
{
public:
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    std::string_view BackendName() const override { return "gl"; }
    [[nodiscard]] bool Screenshot(const std::string& path) override;
    // The window's back buffer as it is now, bottom row first; false without a readable buffer.
    [[nodiscard]] bool ReadScreen(std::vector<Rgba8>& pixels, int& width, int& height) const;

    void DrawUi(const UiDrawList& list, Vector2 screenSize) override;

    // What the driver reports ("llvmpipe (LLVM 15.0.6, 256 bits)"), for logs and benchmark labels.
    const std::string& DriverName() const { return m_driver; }
    bool SoftwareRasterizer() const { return m_software; }
    // Waits until the driver has drawn everything submitted (benchmarks time whole frames with it).
    void Finish() const;
    std::int64_t MeshUploads() const;
    // Shader programs compiled so far: each is built the first time a frame needs it.
    int ProgramsBuilt() const;

protected:
    void BeginFrame(World& world) override;
    void DrawView(const RenderView& view) override;
    void DrawDebugLines(std::span<const DebugLine> lines, const RenderView* lastView) override;
    void EndFrame(World& world) override;

private:
    friend std::unique_ptr<GlRenderer> CreateGlRenderer(const GlRendererSettings& settings);
    GlRenderer() = default;
    bool Init(const GlRendererSettings& settings);

    // Frame-wide lighting of one view (GlRendererSurfaces.cpp).
    struct ViewLighting;
    void ClearView(const RenderView& view);
    void GatherLighting(const RenderView& view, ViewLighting& lighting) const;
    void DrawShadowCasters(const RenderView& view, ViewLighting& lighting);
    gl::SurfaceFeatures FeaturesOf(const DrawItem& item, const gl::SurfaceKind& kind, const ViewLighting& lighting,
                                   bool textured) const;
    void SetViewUniforms(const gl::GlProgram& program, const RenderView& view, const ViewLighting& lighting);
    // Draws one pass with the program of its features, switching (and setting the view's uniforms
    // the first time a program serves this view) when it differs from the last one.
    void DrawSurface(const DrawItem& item, const Material* material, const gl::SurfaceKind& kind,
                     const RenderView& view, const ViewLighting& lighting);
    void DrawSurfaces(const RenderView& view, const ViewLighting& lighting);
    // GlRendererParticles.cpp
    void InitParticles();
    void DrawParticles(const RenderView& view);
    // GlRendererUi.cpp
    void InitUi();

    std::unique_ptr<gl::GlProgramSet> m_programs;
    const gl::GlProgram* m_current = nullptr; // the surface program in use
    std::uint64_t m_viewSerial = 0;           // moves per view drawn
    std::unique_ptr<gl::GlMeshCache> m_meshes;
    std::unique_ptr<gl::GlTextureCache> m_textures;
    std::unique_ptr<gl::GlShadowMap> m_shadowMap;
    std::unique_ptr<gl::GlFrameTarget> m_target;
    std::shared_ptr<Material> m_defaultMaterial;
    std::shared_ptr<Texture> m_particleTexture;
    std::string m_driver;
    GlRendererSettings m_settings;
    bool m_software = false;
    std::int64_t m_frame = 0;
    bool m_shadowsUsable = true; // false once the driver refused the shadow map
    int m_fogMode = 0;           // this view's fog curve, for the surfaces that take fog
    int m_shadowTaps = 0;        // this view's filtered shadow lookups; 0 without shadows
    bool m_perPixel = true;      // this frame's quality lights per pixel

    // Streaming buffers: particles, lines and UI quads.
    unsigned m_quadVao = 0, m_quadCorners = 0, m_particleInstances = 0;
    unsigned m_lineVao = 0, m_lineBuffer = 0;
    unsigned m_uiVao = 0, m_uiVertices = 0, m_uiIndices = 0;

    // Reused every frame.
    struct Transparent
    {
        const DrawItem* item;
        const Material* material;
        float distance;
        gl::SurfaceKind kind;
    };
    std::vector<Transparent> m_transparent;
    std::vector<Transparent> m_opaque; // the opaque passes of a view, nearest first
    std::vector<const ParticleEffect*> m_sortedEffects;
    std::vector<std::uint32_t> m_particleOrder;
    std::vector<float> m_instanceData;
    std::vector<float> m_lineData;
};

// Builds the renderer in the current GL context: nullptr, with one log line, when there is no
// context, it is older than GL 3.3 / GLES 3.0, or a shader does not build; the app then keeps the
// null renderer.
std::unique_ptr<GlRenderer> CreateGlRenderer(const GlRendererSettings& settings = {});

} // namespace host
