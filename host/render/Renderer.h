#pragma once
// Renderer: the host's drawing service, a WorldSystem that draws the world once per frame in its
// FrameEnd (after late updates; see World.h). The base class gathers the frame: live cameras of the
// world in order of depth and, per camera, the mesh renderers on its layers, the particle effects and
// lights; a backend (GL in the window, NullRenderer headless) draws each RenderView. The renderer
// owns the frame's debug lines. Not owned by the world: add it with world.AddSystem and remove it
// before it dies. Main thread only.

#include "host/core/WorldSystem.h"
#include "host/core/math/Vector2.h"
#include "host/render/DebugLines.h"
#include "host/render/DrawItem.h"
#include "host/render/RenderView.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class Camera;
class Light;
class ParticleEffect;

struct RenderStats
{
    std::int64_t frames = 0;
    std::int64_t views = 0;           // cameras drawn
    std::int64_t drawSubmissions = 0; // draw calls the backend issued
    std::int64_t particles = 0;       // live particles handed to the backend
    std::int64_t debugLines = 0;
};

class Renderer : public WorldSystem
{
public:
    ~Renderer() override = default;

    virtual std::string_view BackendName() const = 0;
    // True when what is drawn reaches a screen or a picture. Components may skip work whose only
    // reader is the picture (placing visual-only parts precisely, for example) when it is false.
    virtual bool DrawsPictures() const { return true; }
    // Writes what is on screen as a PNG file; false (logged) when that is not possible.
    [[nodiscard]] virtual bool Screenshot(const std::string& path) = 0;

    // Size of the drawable area (pixels); the window layer sets it on resize.
    Vector2 ViewportSize() const { return m_viewportSize; }
    void SetViewportSize(Vector2 size);

    DebugLines& Lines() { return m_lines; }
    const DebugLines& Lines() const { return m_lines; }

    const RenderStats& Totals() const { return m_totals; }
    const RenderStats& LastFrame() const { return m_lastFrame; }

    void FrameBegin(World& world) override;
    void FrameEnd(World& world) override;

protected:
    // False for a backend that draws nothing: the frame then gathers no cameras, meshes, particles
    // or lights at all, and only the frame and debug-line counts move.
    virtual bool GathersDraws() const { return true; }
    virtual void BeginFrame(World& world) {}
    // One camera's view. Call CountSubmission for every draw call issued.
    virtual void DrawView(const RenderView& view) = 0;
    // The frame's debug lines, after every view (seen through the camera drawn last, when any).
    virtual void DrawDebugLines(std::span<const DebugLine> lines, const RenderView* lastView) {}
    virtual void EndFrame(World& world) {}

    void CountSubmission(int count = 1) { m_lastFrame.drawSubmissions += count; }

private:
    void Gather(World& world);

    Vector2 m_viewportSize{1280.0f, 720.0f};
    DebugLines m_lines;
    RenderStats m_totals;
    RenderStats m_lastFrame;
    // Reused every frame, so a steady scene draws without allocating.
    std::vector<const Camera*> m_cameras;
    std::vector<DrawItem> m_allItems;
    std::vector<DrawItem> m_viewItems;
    std::vector<const ParticleEffect*> m_particles;
    std::vector<const Light*> m_lights;
};

} // namespace host
