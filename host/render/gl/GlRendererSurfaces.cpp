// GlRenderer's surfaces: clearing a camera's view, its lighting and fog, the shadow casters and the
// opaque and transparent passes over the view's mesh renderers.

#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSettings.h"
#include "host/render/Texture.h"
#include "host/render/gl/GlFrameTarget.h"
#include "host/render/gl/GlMeshCache.h"
#include "host/render/gl/GlProgram.h"
#include "host/render/gl/GlRenderer.h"
#include "host/render/gl/GlShadowMap.h"
#include "host/render/gl/GlSurfaceKind.h"
#include "host/render/gl/GlTextureCache.h"
#include "host/render/gl/GlViewFrustum.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

namespace host
{
namespace
{

constexpr int kMaxPointLights = 4;

// The upper-left 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
std::array<float, 9> NormalMatrix(const Matrix4x4& model)
{
    const Matrix4x4 it = model.Inverse().Transposed();
    return {it.m[0], it.m[1], it.m[2], it.m[4], it.m[5], it.m[6], it.m[8], it.m[9], it.m[10]};
}

int ShadowMapSize(int qualityLevel)
{
    return qualityLevel >= 4 ? 2048 : (qualityLevel >= 3 ? 1536 : 1024);
}

int FogModeOf(const RenderSettings& settings)
{
    if (!settings.fog)
        return 0;
    switch (settings.fogMode)
    {
    case FogMode::Linear:
        return 1;
    case FogMode::Exponential:
        return 2;
    case FogMode::ExponentialSquared:
        return 3;
    }
    return 0;
}

// Meshes edited while they play (marks, dents) may outgrow the bounds they were built with, and a
// mesh that never had its bounds taken reads as an empty box at its origin: both always draw.
bool OutsideView(const gl::ViewFrustum& frustum, const DrawItem& item)
{
    const Mesh& mesh = *item.mesh;
    const Vector3 e = mesh.Bounds().extents;
    if (mesh.IsDeformable() || (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f))
        return false;
    return !frustum.Visible(mesh.Bounds(), item.localToWorld);
}

} // namespace

struct GlRenderer::ViewLighting
{
    const Light* sun = nullptr;
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};
    Color sunColor = Color::Black();
    int pointCount = 0;
    std::array<float, 4 * kMaxPointLights> pointPosRange{};
    std::array<float, 3 * kMaxPointLights> pointColor{};
    bool shadows = false;
};

void GlRenderer::ClearView(const RenderView& view)
{
    const Camera& camera = *view.camera;
    switch (camera.clearFlags)
    {
    case CameraClearFlags::Skybox:
    {
        const Color sky = view.settings->skyColor;
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                     camera.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}

void GlRenderer::GatherLighting(const RenderView& view, ViewLighting& lighting) const
{
    float brightest = -1.0f;
    const Vector3 eye = view.camera->GetTransform().Position();
    struct Point
    {
        const Light* light;
        float distance;
    };
    std::array<Point, 16> points{};
    int pointCount = 0;
    for (const Light* light : view.lights)
    {
        if (light->type == LightType::Directional)
        {
            const float power = light->intensity * (light->color.r + light->color.g + light->color.b);
            if (power > brightest)
            {
                brightest = power;
                lighting.sun = light;
            }
        }
        else if (pointCount < static_cast<int>(points.size()))
        {
            points[static_cast<std::size_t>(pointCount++)] =
                Point{light, Vector3::Distance(light->GetTransform().Position(), eye)};
        }
    }
    if (lighting.sun != nullptr)
    {
        lighting.sunDirection = lighting.sun->GetTransform().Forward().Normalized();
        lighting.sunColor = lighting.sun->color * lighting.sun->intensity;
    }
    // The nearest point lights win; a scene rarely has more than a few near the camera.
    std::sort(points.begin(), points.begin() + pointCount,
              [](const Point& a, const Point& b) { return a.distance < b.distance; });
    lighting.pointCount = std::min(pointCount, kMaxPointLights);
    for (int i = 0; i < lighting.pointCount; ++i)
    {
        const Light& light = *points[static_cast<std::size_t>(i)].light;
        const Vector3 p = light.GetTransform().Position();
        const Color c = light.color * light.intensity;
        const auto k = static_cast<std::size_t>(i);
        lighting.pointPosRange[k * 4 + 0] = p.x;
        lighting.pointPosRange[k * 4 + 1] = p.y;
        lighting.pointPosRange[k * 4 + 2] = p.z;
        lighting.pointPosRange[k * 4 + 3] = light.range;
        lighting.pointColor[k * 3 + 0] = c.r;
        lighting.pointColor[k * 3 + 1] = c.g;
        lighting.pointColor[k * 3 + 2] = c.b;
    }
    lighting.shadows = m_shadowsUsable && view.quality->shadows && view.quality->shadowDistance > 0.0f &&
                       lighting.sun != nullptr && lighting.sun->shadows;
}

void GlRenderer::DrawShadowCasters(const RenderView& view, const ViewLighting& lighting)
{
    if (!m_shadowMap->Resize(ShadowMapSize(QualitySettings::GetQualityLevel())))
    {
        m_shadowsUsable = false;
        return;
    }
    const Camera& camera = *view.camera;
    const Transform& t = camera.GetTransform();
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    const float tanHalf = Mathf::Tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float distance = Mathf::Min(view.quality->shadowDistance, camera.farClipPlane);
    m_shadowMap->Fit(cameraToWorld, tanHalf, view.viewportSize.x / view.viewportSize.y, camera.nearClipPlane,
                     distance, lighting.sunDirection);
    m_shadowMap->BeginCasters();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast: thin props and open meshes would otherwise let light through.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    m_shadow->Use();
    glUniformMatrix4fv(m_shadow->Location("uLightSpace"), 1, GL_FALSE, m_shadowMap->LightSpace().m);
    const int modelLocation = m_shadow->Location("uModel");
    // The light's box is a frustum too: casters outside it throw nothing onto the map.
    const gl::ViewFrustum lightBox(m_shadowMap->LightSpace());
    for (const DrawItem& item : view.items)
    {
        if (!item.renderer->castShadows || OutsideView(lightBox, item))
            continue;
        const Material* material = item.renderer->SharedMaterial();
        if (material != nullptr && gl::ClassifyShader(material->ShaderName()).Transparent())
            continue;
        const gl::GlMesh* mesh = m_meshes->Prepare(*item.mesh, m_frame);
        if (mesh == nullptr)
            continue;
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, item.localToWorld.m);
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        CountSubmission();
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_target->Bind();
}

void GlRenderer::SetViewUniforms(const gl::GlProgram& program, const RenderView& view,
                                 const ViewLighting& lighting)
{
    const RenderSettings& settings = *view.settings;
    glUniformMatrix4fv(program.Location("uView"), 1, GL_FALSE, view.view.m);
    glUniformMatrix4fv(program.Location("uProjection"), 1, GL_FALSE, view.projection.m);
    m_fogMode = FogModeOf(settings);
    glUniform1i(program.Location("uFogMode"), m_fogMode);
    glUniform3f(program.Location("uFogParams"), settings.fogStartDistance, settings.fogEndDistance,
                settings.fogDensity);
    glUniform3f(program.Location("uFogColor"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    if (&program != m_standard.get())
        return;
    const Vector3 eye = view.camera->GetTransform().Position();
    glUniform3f(program.Location("uCameraPos"), eye.x, eye.y, eye.z);
    glUniform3f(program.Location("uLightDir"), lighting.sunDirection.x, lighting.sunDirection.y,
                lighting.sunDirection.z);
    glUniform3f(program.Location("uLightColor"), lighting.sunColor.r, lighting.sunColor.g,
                lighting.sunColor.b);
    glUniform3f(program.Location("uAmbient"), settings.ambientLight.r, settings.ambientLight.g,
                settings.ambientLight.b);
    glUniform1i(program.Location("uPointCount"), lighting.pointCount);
    glUniform4fv(program.Location("uPointPosRange"), kMaxPointLights, lighting.pointPosRange.data());
    glUniform3fv(program.Location("uPointColor"), kMaxPointLights, lighting.pointColor.data());
    glUniform1i(program.Location("uMainTex"), 0);
    glUniform1i(program.Location("uShadowMap"), 1);
    glUniformMatrix4fv(program.Location("uLightSpace"), 1, GL_FALSE, m_shadowMap->LightSpace().m);
    const float texel = m_shadowMap->Size() > 0 ? 1.0f / static_cast<float>(m_shadowMap->Size()) : 0.0f;
    glUniform2f(program.Location("uShadowTexel"), texel, texel);
    glUniform1i(program.Location("uShadowTaps"), QualitySettings::GetQualityLevel() >= 4 ? 4 : 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting.shadows ? m_shadowMap->Texture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawSurface(const DrawItem& item, const Material* material, const gl::SurfaceKind& kind)
{
    const gl::GlMesh* mesh = m_meshes->Prepare(*item.mesh, m_frame);
    if (mesh == nullptr)
        return;
    const gl::GlProgram& p = *m_standard;
    glUniformMatrix4fv(p.Location("uModel"), 1, GL_FALSE, item.localToWorld.m);
    const std::array<float, 9> normalMatrix = NormalMatrix(item.localToWorld);
    glUniformMatrix3fv(p.Location("uNormalMatrix"), 1, GL_FALSE, normalMatrix.data());
    const Vector2 scale = material->GetTextureScale(Material::kMainTexture);
    const Vector2 offset = material->GetTextureOffset(Material::kMainTexture);
    glUniform4f(p.Location("uMainTexST"), scale.x, scale.y, offset.x, offset.y);
    const Vector4 deform = material->GetVector("_DeformNormal");
    glUniform4f(p.Location("uDeformNormal"), deform.x, deform.y, deform.z, 0.0f);
    const Color color = material->MainColor();
    glUniform4f(p.Location("uColor"), color.r, color.g, color.b, color.a);
    const Color emission = material->GetColor("_EmissionColor");
    glUniform3f(p.Location("uEmission"), emission.r, emission.g, emission.b);
    glUniform1f(
        p.Location("uGloss"),
        Mathf::Clamp01(material->HasProperty("_Glossiness") ? material->GetFloat("_Glossiness") : 0.3f));
    glUniform1i(p.Location("uLit"), kind.lit ? 1 : 0);
    glUniform1i(p.Location("uAdditive"), kind.blend == gl::Blend::Additive ? 1 : 0);
    glUniform1i(p.Location("uShadowOn"), item.renderer->receiveShadows && m_shadowsThisView ? 1 : 0);
    glUniform1i(p.Location("uFogMode"), kind.fogged ? m_fogMode : 0);
    if (kind.bothFaces)
        glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, m_textures->Prepare(material->MainTexture().get(), m_frame));
    // Missing attributes read these constants: an unlit white surface facing up.
    if (!mesh->hasNormals)
        glVertexAttrib3f(gl::kAttribNormal, 0.0f, 1.0f, 0.0f);
    if (!mesh->hasColors)
        glVertexAttrib4f(gl::kAttribColor, 1.0f, 1.0f, 1.0f, 1.0f);
    if (!mesh->hasUv)
        glVertexAttrib2f(gl::kAttribUv, 0.0f, 0.0f);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    if (kind.bothFaces && !kind.Transparent())
        glEnable(GL_CULL_FACE);
    CountSubmission();
}

void GlRenderer::DrawSurfaces(const RenderView& view, const ViewLighting& lighting)
{
    m_standard->Use();
    SetViewUniforms(*m_standard, view, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed space: front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);

    m_transparent.clear();
    m_opaque.clear();
    const Vector3 eye = view.camera->GetTransform().Position();
    const gl::ViewFrustum frustum(view.projection * view.view);
    for (const DrawItem& item : view.items)
    {
        if (OutsideView(frustum, item))
            continue;
        const auto& materials = item.renderer->materials;
        const std::size_t passes = std::max<std::size_t>(materials.size(), 1);
        for (std::size_t i = 0; i < passes; ++i)
        {
            const Material* material =
                i < materials.size() && materials[i] ? materials[i].get() : m_defaultMaterial.get();
            const gl::SurfaceKind kind = gl::ClassifyShader(material->ShaderName());
            const float distance = Vector3::Distance(item.localToWorld.GetPosition(), eye);
            if (kind.Transparent())
                m_transparent.push_back({&item, material, distance});
            else
                // The sky goes behind everything whatever its centre: last, where the depth test
                // rejects every pixel something nearer already covers.
                m_opaque.push_back({&item, material, kind.fogged ? distance : 3.0e38f});
        }
    }
    // Nearest first: the software rasteriser then skips the shading of hidden pixels.
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance < b.distance; });
    for (const Transparent& o : m_opaque)
        DrawSurface(*o.item, o.material, gl::ClassifyShader(o.material->ShaderName()));

    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Marks and decals lie on both sides of thin ground strips; transparent surfaces draw both faces.
    glDisable(GL_CULL_FACE);
    for (const Transparent& t : m_transparent)
    {
        const gl::SurfaceKind kind = gl::ClassifyShader(t.material->ShaderName());
        if (kind.blend == gl::Blend::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawSurface(*t.item, t.material, kind);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawView(const RenderView& view)
{
    m_target->Bind();
    ClearView(view);
    ViewLighting lighting;
    GatherLighting(view, lighting);
    m_shadowsThisView = lighting.shadows;
    if (lighting.shadows)
        DrawShadowCasters(view, lighting);
    m_shadowsThisView = lighting.shadows && m_shadowsUsable;
    lighting.shadows = m_shadowsThisView;
    DrawSurfaces(view, lighting);
    DrawParticles(view);
}

} // namespace host
