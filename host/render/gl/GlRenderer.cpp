/*
 * Brings the GL backend up, frames each picture and reads the finished one back. CreateGlRenderer
 * runs Init, which checks the context and builds one surface program before it creates the caches,
 * the target and the line, particle and UI objects. Each frame BeginFrame sizes, binds and clears
 * the target, the camera views and debug lines draw into it, and EndFrame finishes it and leaves
 * the window's framebuffer bound at full size. BeginFrame also moves the frame number that both
 * caches are given, so it has to run before any drawing. Screenshot works from ReadScreen's
 * pixels, so it belongs before the buffers are swapped.
 */
#include "host/render/gl/GlRenderer.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/QualitySettings.h"
#include "host/render/Texture.h"
#include "host/render/gl/GlFrameTarget.h"
#include "host/render/gl/GlMeshCache.h"
#include "host/render/gl/GlProgram.h"
#include "host/render/gl/GlProgramSet.h"
#include "host/render/gl/GlShadowMap.h"
#include "host/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>

namespace host
{

std::unique_ptr<GlRenderer> CreateGlRenderer(const GlRendererSettings& settings)
{
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(settings))
        return nullptr;
    return renderer;
}

// The checks that can fail all run before m_meshes is made, because the destructor takes a null
// m_meshes to mean that there are no arrays or buffers to delete. A new check that returns false
// belongs above that point too.
bool GlRenderer::Init(const GlRendererSettings& settings)
{
    // libepoxy answers 0 when no context is current, which is also how a headless caller finds out.
    const int version = epoxy_gl_version();
    const bool es = !epoxy_is_desktop_gl();
    // libepoxy packs a version as ten times the major number plus the minor, so GL 3.3 reads as 33
    // and a GL 2.1 context reads as 21, is refused and is logged as "2.1".
    const int needed = es ? 30 : 33;
    if (version < needed)
    {
        LogWarning(version == 0 ? std::string("GL renderer: no current GL context; using the null renderer")
                                : "GL renderer: GL " + std::to_string(version / 10) + "." +
                                      std::to_string(version % 10) + " is older than " +
                                      (es ? "ES 3.0" : "3.3") + "; using the null renderer");
        return false;
    }
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_driver = rendererName != nullptr ? rendererName : "unknown";
    m_settings = settings;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        m_software = m_software || m_driver.find(software) != std::string::npos;
    // An ES context overrides the dialect asked for in the settings; those only choose between
    // dialects on desktop GL.
    const gl::GlslDialect dialect = es ? gl::GlslDialect::Es300 : settings.dialect;

    m_programs = std::make_unique<gl::GlProgramSet>(dialect);
    // Only the plain surface program of the current quality is built now, as proof that the driver
    // takes our shaders; every other one waits for the first frame that draws with it.
    gl::SurfaceFeatures plain;
    plain.lighting = QualitySettings::Current().perPixelLighting ? gl::SurfaceLighting::PerPixel
                                                                 : gl::SurfaceLighting::PerVertex;
    // The program stays in its slot of the set, so this trial costs nothing extra later, and
    // ProgramsBuilt is already 1 when Init succeeds.
    if (m_programs->Surface(plain) == nullptr)
    {
        LogError("GL renderer: the surface shader did not build; using the null renderer");
        return false;
    }
    m_meshes = std::make_unique<gl::GlMeshCache>();
    m_textures = std::make_unique<gl::GlTextureCache>();
    m_shadowMap = std::make_unique<gl::GlShadowMap>();
    m_target = std::make_unique<gl::GlFrameTarget>();
    m_defaultMaterial = Material::Create("Default", "Lit");
    InitParticles();
    InitUi();

    // Each line vertex is 7 floats, position then colour: a stride of 28 bytes with the colour
    // starting at byte 12. DrawDebugLines has to write its data in this same order.
    glGenVertexArrays(1, &m_lineVao);
    glGenBuffers(1, &m_lineBuffer);
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);

    LogInfo("GL renderer: " + m_driver + " (" + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")" +
            (m_software && !settings.multisampleOnSoftware ? "; software rasterizer: no multisampling" : ""));
    return true;
}

GlRenderer::~GlRenderer()
{
    if (!m_meshes)
        return; // never initialised: no GL objects to free
    const GLuint arrays[3] = {m_quadVao, m_lineVao, m_uiVao};
    const GLuint buffers[6] = {m_quadCorners, m_particleInstances, m_lineBuffer,
                               m_uiVertices,  m_uiIndices,         0};
    glDeleteVertexArrays(3, arrays);
    // Only the first five names are passed; the 0 at the end of the array is never read. GL
    // ignores a name of 0, so an object that was never generated does no harm here.
    glDeleteBuffers(5, buffers);
}

void GlRenderer::Finish() const
{
    glFinish();
}

std::int64_t GlRenderer::MeshUploads() const
{
    return m_meshes ? m_meshes->Uploads() : 0;
}

int GlRenderer::ProgramsBuilt() const
{
    return m_programs ? m_programs->Built() : 0;
}

void GlRenderer::BeginFrame(World& world)
{
    ++m_frame;
    const Vector2 size = ViewportSize();
    const QualityLevel& quality = QualitySettings::Current();
    // An anti-aliasing value of 0 turns multisampling off, which is what a software rasterizer
    // gets unless the settings insist. This runs every frame, so a changed window size or quality
    // level takes effect at the next one.
    m_target->Configure(static_cast<int>(size.x), static_cast<int>(size.y), quality.resolutionScale,
                        m_software && !m_settings.multisampleOnSoftware ? 0 : quality.antiAliasing,
                        quality.smoothEdges);
    m_perPixel = quality.perPixelLighting;
    m_target->Bind();
    // glClear obeys the scissor box and the write masks, so state left behind by earlier drawing
    // could leave part of the old picture or depth in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawDebugLines(std::span<const DebugLine> lines, const RenderView* lastView)
{
    // The line program is only asked for when there is something to draw and a camera to draw
    // through, so a run without debug lines never compiles it.
    const gl::GlProgram* line = lines.empty() || lastView == nullptr ? nullptr : m_programs->Line();
    if (line == nullptr)
        return;
    m_lineData.clear();
    m_lineData.reserve(lines.size() * 14);
    // Inside this loop "line" is the debug line and hides the program of the same name; after the
    // loop it means the program again. Three lines give 6 vertices and 42 floats.
    for (const DebugLine& line : lines)
    {
        for (const Vector3& p : {line.from, line.to})
        {
            m_lineData.insert(m_lineData.end(),
                              {p.x, p.y, p.z, line.color.r, line.color.g, line.color.b, line.color.a});
        }
    }
    m_target->Bind();
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a line lying exactly on a surface show, and with depth writes off the
    // lines do not hide one another.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    line->Use();
    const Matrix4x4 viewProjection = lastView->projection * lastView->view;
    glUniformMatrix4fv(line->Location("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_lineData.size() * sizeof(float)),
                 m_lineData.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    CountSubmission();
}

void GlRenderer::EndFrame(World& world)
{
    // The smoothing program is compiled in the first frame whose target asks for it; a null
    // program means finishing without that step.
    m_target->Finish(m_target->SmoothsEdges() ? m_programs->EdgeSmooth() : nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Vector2 size = ViewportSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    m_meshes->Collect(m_frame);
    m_textures->Collect(m_frame);
}

// Width and height are written even when the result is false, so the caller must look at the
// result before using them. The pixel vector is only resized once both are known to be positive.
bool GlRenderer::ReadScreen(std::vector<Rgba8>& pixels, int& width, int& height) const
{
    const Vector2 size = ViewportSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0)
        return false;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba8{});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::Screenshot(const std::string& path)
{
    std::vector<Rgba8> pixels;
    int width = 0;
    int height = 0;
    if (!ReadScreen(pixels, width, height))
    {
        LogError("GL screenshot: could not read the window's pixels");
        return false;
    }
    // PNG rows run top to bottom, GL's bottom to top; the screen has no transparency to keep.
    std::vector<Rgba8> flipped(pixels.size());
    // With a height of 3, output row 0 copies source row 2, row 1 copies row 1 and row 2 copies
    // row 0. ReadScreen has already refused an empty size, so indexing the first pixel of a row is
    // valid.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width)],
                    static_cast<std::size_t>(width) * sizeof(Rgba8));
    for (Rgba8& p : flipped)
        p.a = 255;
    if (stbi_write_png(path.c_str(), width, height, 4, flipped.data(), width * 4) == 0)
    {
        LogError("GL screenshot: could not write '" + path + "'");
        return false;
    }
    return true;
}

} // namespace host
