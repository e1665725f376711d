/*
 * Runs a frame from gathering to statistics. FrameEnd collects the world's live objects into
 * reused vectors, then builds a RenderView for each camera and passes it to the backend's
 * DrawView. Debug lines follow the last view, and the frame's counts are added to the totals at
 * the end. A backend that gathers nothing takes a short path that still calls BeginFrame and
 * EndFrame.
 */
#include "host/render/Renderer.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSettings.h"

#include <algorithm>

namespace host
{

void Renderer::SetViewportSize(Vector2 size)
{
    // At least one pixel each way, so the aspect ratio in FrameEnd never divides by zero.
    m_viewportSize = {Mathf::Max(size.x, 1.0f), Mathf::Max(size.y, 1.0f)};
}

void Renderer::FrameBegin(World& world)
{
    m_lines.BeginFrame(world.GetTime().time);
}

void Renderer::Gather(World& world)
{
    m_cameras.clear();
    Camera::ForEachLive(
        [&](Camera& camera)
        {
            // The registry spans every world, so each gathering step filters by world.
            if (&camera.GetWorld() == &world)
                m_cameras.push_back(&camera);
        });
    // Registry order is not creation order; stable by depth, then by object name for a fixed order.
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](const Camera* a, const Camera* b)
                     {
                         if (a->depth != b->depth)
                             return a->depth < b->depth;
                         return a->GetGameObject().Name() < b->GetGameObject().Name();
                     });

    m_allItems.clear();
    MeshRenderer::ForEachLive(
        [&](MeshRenderer& renderer)
        {
            if (&renderer.GetWorld() != &world)
                return;
            const GameObject& object = renderer.GetGameObject();
            const MeshFilter* filter = object.GetComponent<MeshFilter>();
            // Renderers with nothing to draw are dropped here, so each DrawItem has a mesh with
            // triangles.
            if (filter == nullptr || filter->mesh == nullptr || filter->mesh->TriangleIndexCount() == 0)
                return;
            m_allItems.push_back(DrawItem{&renderer, filter->mesh.get(),
                                          object.GetTransform().LocalToWorldMatrix(), object.Layer()});
        });

    m_particles.clear();
    ParticleEffect::ForEachLive(
        [&](ParticleEffect& effect)
        {
            if (&effect.GetWorld() == &world && effect.ParticleCount() > 0)
                m_particles.push_back(&effect);
        });

    m_lights.clear();
    Light::ForEachLive(
        [&](Light& light)
        {
            if (&light.GetWorld() == &world)
                m_lights.push_back(&light);
        });
}

void Renderer::FrameEnd(World& world)
{
    // Reset before any backend hook runs, because CountSubmission adds to m_lastFrame.
    m_lastFrame = RenderStats{};
    m_lastFrame.frames = 1;
    if (!GathersDraws())
    {
        BeginFrame(world);
        m_lastFrame.debugLines = static_cast<std::int64_t>(m_lines.Count());
        EndFrame(world);
        m_lines.EndFrame(world.GetTime().time);
        m_totals.frames += m_lastFrame.frames;
        m_totals.debugLines += m_lastFrame.debugLines;
        return;
    }
    Gather(world);
    BeginFrame(world);

    RenderView view;
    bool drewAView = false;
    for (const Camera* camera : m_cameras)
    {
        m_viewItems.clear();
        // Bit n of the mask admits layer n: a mask of 8 shifted right by 3 leaves 1, so layer 3 is
        // drawn. The list is rebuilt for each camera, which is why view.items must not be kept
        // after DrawView.
        for (const DrawItem& item : m_allItems)
            if ((camera->cullingMask >> static_cast<unsigned>(item.layer)) & 1u)
                m_viewItems.push_back(item);
        view.camera = camera;
        view.viewportSize = m_viewportSize;
        view.view = camera->WorldToCameraMatrix();
        view.projection = camera->ProjectionMatrix(m_viewportSize.x / m_viewportSize.y);
        view.items = m_viewItems;
        view.particles = m_particles;
        view.lights = m_lights;
        view.settings = &RenderSettings::Active();
        view.quality = &QualitySettings::Current();
        DrawView(view);
        ++m_lastFrame.views;
        // Counted per view: 100 live particles seen through two cameras add 200.
        for (const ParticleEffect* effect : m_particles)
            m_lastFrame.particles += effect->ParticleCount();
        drewAView = true;
    }

    // The last view's spans still point at valid data here, as m_viewItems is not touched after
    // the loop. The lines must be drawn and counted before m_lines.EndFrame.
    DrawDebugLines(m_lines.Lines(), drewAView ? &view : nullptr);
    m_lastFrame.debugLines = static_cast<std::int64_t>(m_lines.Count());
    EndFrame(world);
    m_lines.EndFrame(world.GetTime().time);

    // Added after EndFrame, so submissions a backend counts there reach the totals too.
    m_totals.frames += m_lastFrame.frames;
    m_totals.views += m_lastFrame.views;
    m_totals.drawSubmissions += m_lastFrame.drawSubmissions;
    m_totals.particles += m_lastFrame.particles;
    m_totals.debugLines += m_lastFrame.debugLines;
}

} // namespace host
