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
#include "host/render/gl/GlProgramSet.h"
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

// The limit sizes the arrays in ViewLighting, caps the count in GatherLighting and sets how many
// entries SetViewUniforms uploads.
constexpr int kMaxPointLights = 4;

// The upper-left 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
std::array<float, 9> NormalMatrix(const Matrix4x4& model)
{
    // Scaling x by 2 shows why: the surface direction (1, -1, 0) becomes (2, -1, 0), and the
    // normal (1, 1, 0) becomes (0.5, 1, 0), which is still at a right angle to it. The model
    // matrix itself would give (2, 1, 0), which is not. The length of a normal is not kept.
    const Matrix4x4 it = model.Inverse().Transposed();
    // The matrix is stored column by column. Elements 3, 7 and 11 are skipped because the
    // transpose moves the inverse's translation there, and a normal must not be shifted.
    return {it.m[0], it.m[1], it.m[2], it.m[4], it.m[5], it.m[6], it.m[8], it.m[9], it.m[10]};
}

// Level 4 fails the first test and passes the second, giving 2048; level 2 and below fall through
// to 1024. The result is the side of the map in texels, from which SetViewUniforms takes the texel
// size.
int ShadowMapSize(int qualityLevel)
{
    return qualityLevel >= 5 ? 3072 : (qualityLevel >= 4 ? 2048 : (qualityLevel >= 3 ? 1536 : 1024));
}

// The number goes into SurfaceFeatures and so helps choose the program variant, with 0 standing
// for no fog. A mode the switch does not list is also drawn without fog.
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
    // DrawSurfaces asks this with the camera's frustum, and the shadow code with the light's box.
    // All three extents must be zero for a mesh to count as unmeasured; a flat one, with a single
    // zero extent, is still tested.
    const Mesh& mesh = *item.mesh;
    const Vector3 e = mesh.Bounds().extents;
    if (mesh.IsDeformable() || (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f))
        return false;
    return !frustum.Visible(mesh.Bounds(), item.localToWorld);
}

// How far the eye is from the mesh's box in the world (0 inside it): merged meshes (a stretch of
// course dressing, a whole road) sit at the origin, so their position says nothing about which is near.
float ViewDistance(const DrawItem& item, Vector3 eye)
{
    const Bounds& bounds = item.mesh->Bounds();
    const Matrix4x4& m = item.localToWorld;
    const Vector3 c = m.MultiplyPoint3x4(bounds.center);
    // These are half sizes along the mesh's own axes. A box with extents (4, 1, 1) turned a
    // quarter turn about y comes out below with ex = 1 and ez = 4, so its long side is measured
    // along world z.
    const Vector3 e = bounds.extents;
    // The world box round the turned box: each axis takes the absolute column weights.
    const float ex = Mathf::Abs(m.m[0]) * e.x + Mathf::Abs(m.m[4]) * e.y + Mathf::Abs(m.m[8]) * e.z;
    const float ey = Mathf::Abs(m.m[1]) * e.x + Mathf::Abs(m.m[5]) * e.y + Mathf::Abs(m.m[9]) * e.z;
    const float ez = Mathf::Abs(m.m[2]) * e.x + Mathf::Abs(m.m[6]) * e.y + Mathf::Abs(m.m[10]) * e.z;
    // Each axis gives how far the eye lies beyond that side of the box. With the centre at x = 10
    // and ex = 3, an eye at x = 2 is 8 - 3 = 5 outside, and one at x = 9 gives -2, which is raised
    // to 0.
    const Vector3 outside{Mathf::Max(Mathf::Abs(eye.x - c.x) - ex, 0.0f),
                          Mathf::Max(Mathf::Abs(eye.y - c.y) - ey, 0.0f),
                          Mathf::Max(Mathf::Abs(eye.z - c.z) - ez, 0.0f)};
    return outside.Magnitude();
}

} // namespace

// One of these lives on DrawView's stack for a single view. GatherLighting fills it,
// DrawShadowCasters adds the light's box, and the surface passes only read it.
struct GlRenderer::ViewLighting
{
    // Stays null when the view has no directional light; the direction and black colour below are
    // then uploaded as they stand, so the sun adds nothing.
    const Light* sun = nullptr;
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};
    Color sunColor = Color::Black();
    int pointCount = 0;
    // Four floats per light: the position, then the range. Slots past pointCount stay zero.
    std::array<float, 4 * kMaxPointLights> pointPosRange{};
    std::array<float, 3 * kMaxPointLights> pointColor{};
    // GatherLighting sets this when shadows are wanted, and DrawView clears it again if the map
    // could not be made.
    bool shadows = false;
    // The shadow map's box in the world, once the map is drawn: a receiver wholly outside it is
    // lit all over and is drawn without the shadow lookups.
    gl::ViewFrustum lightBox{Matrix4x4::Identity()};
};

// Needs colour and depth writes enabled, because glClear leaves alone whatever is masked.
// BeginFrame and the end of each drawing pass see to that.
void GlRenderer::ClearView(const RenderView& view)
{
    const Camera& camera = *view.camera;
    switch (camera.clearFlags)
    {
    case CameraClearFlags::SkyColor:
    {
        const Color sky = view.settings->skyColor;
        // The sky is cleared with full alpha, while a solid background below brings its own.
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                     camera.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the picture of the cameras drawn before and forgets their depth, so this view appears
    // in front of it whatever the distances.
    case CameraClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}

void GlRenderer::GatherLighting(const RenderView& view, ViewLighting& lighting) const
{
    // Starting below zero lets even a light of no power become the sun. The strict comparison
    // keeps the first of two equal lights. White at intensity 1.5 scores 4.5 and beats pure blue
    // at intensity 4, which scores 4.
    float brightest = -1.0f;
    const Vector3 eye = view.camera->GetTransform().Position();
    struct Point
    {
        const Light* light;
        float distance;
    };
    // A fixed array avoids an allocation per view. The candidates are the first 16 lights in the
    // view's list that are not directional, whatever their other type, and the nearest of them are
    // chosen below.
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
        // This is the way the light shines, not the way towards it; both the fit of the shadow map
        // and the uLightDir uniform take it in that sense.
        lighting.sunDirection = lighting.sun->GetTransform().Forward().Normalized();
        lighting.sunColor = lighting.sun->color * lighting.sun->intensity;
    }
    // The nearest point lights win; a scene rarely has more than a few near the camera.
    std::sort(points.begin(), points.begin() + pointCount,
              [](const Point& a, const Point& b) { return a.distance < b.distance; });
    // With 7 candidates the nearest 4 are kept; with 2, both are, and the remaining slots stay
    // zero.
    lighting.pointCount = std::min(pointCount, kMaxPointLights);
    for (int i = 0; i < lighting.pointCount; ++i)
    {
        const Light& light = *points[static_cast<std::size_t>(i)].light;
        const Vector3 p = light.GetTransform().Position();
        // Intensity is folded into the colour, so the shader receives no separate value for it.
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
    // The null test has to stand before the sun's own shadow flag is read. Once m_shadowsUsable is
    // false, no view asks for the map again.
    lighting.shadows = m_shadowsUsable && view.quality->shadows && view.quality->shadowDistance > 0.0f &&
                       lighting.sun != nullptr && lighting.sun->shadows;
}

// Fills the shadow map from the sun before any surface of the view is drawn, then returns to the
// frame's target. It relies on GatherLighting having found a sun and its direction.
void GlRenderer::DrawShadowCasters(const RenderView& view, ViewLighting& lighting)
{
    const gl::GlProgram* shadow = m_programs->Shadow();
    // A missing program or a map that cannot be made ends the pass before any of the GL state
    // below is touched. DrawView sees the cleared flag and draws the view without shadows.
    if (shadow == nullptr || !m_shadowMap->Resize(ShadowMapSize(QualitySettings::GetQualityLevel())))
    {
        m_shadowsUsable = false;
        return;
    }
    const Camera& camera = *view.camera;
    const Transform& t = camera.GetTransform();
    // Built from position and rotation with a scale of one, so that a scaled camera object does
    // not stretch the region the map is fitted to.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    // The tangent of half the field of view is the half height of the view per unit of distance:
    // 60 degrees gives about 0.577, so 5.77 at a distance of 10.
    const float tanHalf = Mathf::Tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Nothing past the far plane is seen, so a shadow distance of 150 with a far plane at 100 fits
    // the map to 100 and spends no texels beyond it.
    const float distance = Mathf::Min(view.quality->shadowDistance, camera.farClipPlane);
    // The fit decides the matrix LightSpace returns, so it has to come before the casters are
    // drawn or culled with that matrix.
    m_shadowMap->Fit(cameraToWorld, tanHalf, view.viewportSize.x / view.viewportSize.y, camera.nearClipPlane,
                     distance, lighting.sunDirection);
    m_shadowMap->BeginCasters();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast: thin props and open meshes would otherwise let light through.
    glDisable(GL_CULL_FACE);
    // Stored depths are pushed slightly away from the light, more on slopes, so that a lit surface
    // does not shadow itself through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    // Only depth is wanted from this pass.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    shadow->Use();
    glUniformMatrix4fv(shadow->Location("uLightSpace"), 1, GL_FALSE, m_shadowMap->LightSpace().m);
    const int modelLocation = shadow->Location("uModel");
    // The light's box is a frustum too: casters outside it throw nothing onto the map.
    lighting.lightBox = gl::ViewFrustum(m_shadowMap->LightSpace());
    // The camera's frustum is not consulted here: something outside the picture can still throw
    // its shadow into it.
    for (const DrawItem& item : view.items)
    {
        if (!item.renderer->castShadows || OutsideView(lighting.lightBox, item))
            continue;
        // One material decides for the whole item, and the mesh is drawn once however many
        // materials it has. An item without a material counts as opaque and casts.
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
    // The offset and the colour mask would otherwise carry into the surface pass, shifting its
    // depths and leaving the picture unpainted. Culling stays off here because DrawSurfaces turns
    // it on itself.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_target->Bind();
}

// Reduces an item to the features its program variant needs, so a cheaper program serves wherever
// a feature has no effect. It reads m_fogMode and m_shadowTaps, which DrawSurfaces must set for
// the view first.
gl::SurfaceFeatures GlRenderer::FeaturesOf(const DrawItem& item, const gl::SurfaceKind& kind,
                                           const ViewLighting& lighting, bool textured) const
{
    gl::SurfaceFeatures features;
    features.lighting = !kind.lit
                            ? gl::SurfaceLighting::Unlit
                            : (m_perPixel ? gl::SurfaceLighting::PerPixel : gl::SurfaceLighting::PerVertex);
    // Shadows fall only where light is worked out per pixel, and only inside the shadow map's box.
    features.shadowTaps = features.lighting == gl::SurfaceLighting::PerPixel &&
                                  item.renderer->receiveShadows && m_shadowTaps > 0 &&
                                  !OutsideView(lighting.lightBox, item)
                              ? m_shadowTaps
                              : 0;
    features.fogMode = kind.fogged ? m_fogMode : 0;
    features.additive = kind.blend == gl::Blend::Additive;
    features.textured = textured;
    // This depends on the view having point lights at all, not on whether one reaches the item, so
    // all lit surfaces of a view agree on it.
    features.pointLights = kind.lit && lighting.pointCount > 0;
    return features;
}

// glUniform calls write to the program in use, so DrawSurface calls Use first. A variant without
// some uniform gives location -1, which GL ignores, and that is why one function can serve every
// variant.
void GlRenderer::SetViewUniforms(const gl::GlProgram& program, const RenderView& view,
                                 const ViewLighting& lighting)
{
    const RenderSettings& settings = *view.settings;
    glUniformMatrix4fv(program.Location("uView"), 1, GL_FALSE, view.view.m);
    glUniformMatrix4fv(program.Location("uProjection"), 1, GL_FALSE, view.projection.m);
    glUniform3f(program.Location("uFogParams"), settings.fogStartDistance, settings.fogEndDistance,
                settings.fogDensity);
    glUniform3f(program.Location("uFogColor"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    const Vector3 eye = view.camera->GetTransform().Position();
    glUniform3f(program.Location("uCameraPos"), eye.x, eye.y, eye.z);
    glUniform3f(program.Location("uLightDir"), lighting.sunDirection.x, lighting.sunDirection.y,
                lighting.sunDirection.z);
    glUniform3f(program.Location("uLightColor"), lighting.sunColor.r, lighting.sunColor.g,
                lighting.sunColor.b);
    glUniform3f(program.Location("uAmbient"), settings.ambientLight.r, settings.ambientLight.g,
                settings.ambientLight.b);
    glUniform1i(program.Location("uPointCount"), lighting.pointCount);
    // All four slots are sent whatever the count, so zeros replace the lights an earlier view may
    // have left in the program.
    glUniform4fv(program.Location("uPointPosRange"), kMaxPointLights, lighting.pointPosRange.data());
    glUniform3fv(program.Location("uPointColor"), kMaxPointLights, lighting.pointColor.data());
    glUniform1i(program.Location("uSurfaceTexture"), 0);
    glUniform1i(program.Location("uShadowMap"), 1);
    glUniformMatrix4fv(program.Location("uLightSpace"), 1, GL_FALSE, m_shadowMap->LightSpace().m);
    // One texel in texture coordinates: a 2048 map gives about 0.00049. A map with no size yet
    // gives 0 instead of a division by zero.
    const float texel = m_shadowMap->Size() > 0 ? 1.0f / static_cast<float>(m_shadowMap->Size()) : 0.0f;
    glUniform2f(program.Location("uShadowTexel"), texel, texel);
}

// The material is never null here, since DrawSurfaces puts the default one in place of a missing
// one. The pass is skipped when its program or its mesh cannot be had, and the caller has already
// chosen the blending.
void GlRenderer::DrawSurface(const DrawItem& item, const Material* material, const gl::SurfaceKind& kind,
                             const RenderView& view, const ViewLighting& lighting)
{
    const std::shared_ptr<Texture> texture = material->MainTexture();
    const gl::GlProgram* program = m_programs->Surface(FeaturesOf(item, kind, lighting, texture != nullptr));
    if (program == nullptr)
        return;
    const gl::GlMesh* mesh = m_meshes->Prepare(*item.mesh, m_frame);
    if (mesh == nullptr)
        return;
    // Uniform values stay with their program, so if a view uses programs A, B and then A again,
    // the view's uniforms are set for A and B once each and the return to A only calls Use.
    if (program != m_current)
    {
        program->Use();
        m_current = program;
        if (program->NewSerial(m_viewSerial))
            SetViewUniforms(*program, view, lighting);
    }
    const gl::GlProgram& p = *program;
    glUniformMatrix4fv(p.Location("uModel"), 1, GL_FALSE, item.localToWorld.m);
    const std::array<float, 9> normalMatrix = NormalMatrix(item.localToWorld);
    glUniformMatrix3fv(p.Location("uNormalMatrix"), 1, GL_FALSE, normalMatrix.data());
    const Vector2 scale = material->GetTextureScale(Material::kMainTexture);
    const Vector2 offset = material->GetTextureOffset(Material::kMainTexture);
    // Scale goes in x and y, offset in z and w.
    glUniform4f(p.Location("uSurfaceTextureST"), scale.x, scale.y, offset.x, offset.y);
    const Vector4 flatten = material->GetVector(Material::kFlattenNormal);
    glUniform4f(p.Location("uFlattenNormal"), flatten.x, flatten.y, flatten.z, 0.0f);
    const Color color = material->MainColor();
    glUniform4f(p.Location("uTint"), color.r, color.g, color.b, color.a);
    const Color glow = material->GetColor(Material::kGlow);
    glUniform3f(p.Location("uGlow"), glow.r, glow.g, glow.b);
    // A material without the property gets 0.3, and values outside 0 to 1 are clamped, so 1.4
    // counts as 1.
    glUniform1f(p.Location("uGloss"),
                Mathf::Clamp01(material->HasProperty(Material::kGloss) ? material->GetFloat(Material::kGloss)
                                                                       : 0.3f));
    if (kind.bothFaces)
        glDisable(GL_CULL_FACE);
    // The texture goes to unit 0, which DrawSurfaces leaves active. Without one, the variant was
    // chosen as untextured, so whatever is still bound does not matter.
    if (texture)
        glBindTexture(GL_TEXTURE_2D, m_textures->Prepare(texture.get(), m_frame));
    // Missing attributes read these constants: an unlit white surface facing up.
    if (!mesh->hasNormals)
        glVertexAttrib3f(gl::kAttribNormal, 0.0f, 1.0f, 0.0f);
    // Such constants belong to the context, not to the vertex array, so they are given again for
    // each mesh that lacks the attribute.
    if (!mesh->hasColors)
        glVertexAttrib4f(gl::kAttribColor, 1.0f, 1.0f, 1.0f, 1.0f);
    if (!mesh->hasUv)
        glVertexAttrib2f(gl::kAttribUv, 0.0f, 0.0f);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    // Culling comes back only in the opaque pass; the transparent pass runs with it off
    // throughout, and enabling it here would change the surfaces drawn after this one.
    if (kind.bothFaces && !kind.Transparent())
        glEnable(GL_CULL_FACE);
    CountSubmission();
}

// Draws every visible item once per material: opaque passes first, so that their depth is
// complete, then the transparent ones blended over them. DrawShadowCasters must already have run
// if the view has shadows.
void GlRenderer::DrawSurfaces(const RenderView& view, const ViewLighting& lighting)
{
    // Moved before the first draw, so the first view has serial 1 and differs from the 0 a new
    // program starts with.
    ++m_viewSerial;
    // The shadow and particle passes, and others between views, put their own programs in use, so
    // the one remembered from the last view can no longer be relied on.
    m_current = nullptr;
    m_fogMode = FogModeOf(*view.settings);
    m_shadowTaps = lighting.shadows ? view.quality->shadowTaps : 0;
    // All the state this pass depends on is set here rather than assumed, since the shadow pass
    // leaves culling off and debug lines leave another depth function.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed space: front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    // The shadow map waits on unit 1 for every program that reads it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting.shadows ? m_shadowMap->Texture() : 0);
    // Unit 0 has to be active again, because DrawSurface binds the material's texture without
    // choosing a unit.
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
        // An item with no materials still gets one pass, with the default material. One with two
        // materials has its whole mesh drawn twice, once with each.
        const std::size_t passes = std::max<std::size_t>(materials.size(), 1);
        for (std::size_t i = 0; i < passes; ++i)
        {
            const Material* material =
                i < materials.size() && materials[i] ? materials[i].get() : m_defaultMaterial.get();
            const gl::SurfaceKind kind = gl::ClassifyShader(material->ShaderName());
            // Transparent passes are sorted by the item's origin, opaque ones by the nearest point
            // of the item's world box.
            const float distance = kind.Transparent()
                                       ? Vector3::Distance(item.localToWorld.GetPosition(), eye)
                                       : ViewDistance(item, eye);
            // The entries point at the view's items, so the item list must stay unchanged until
            // both loops below are done.
            if (kind.Transparent())
                m_transparent.push_back({&item, material, distance, kind});
            else
                // The sky goes behind everything whatever its centre: last, where the depth test
                // rejects every pixel something nearer already covers.
                m_opaque.push_back({&item, material, kind.fogged ? distance : 3.0e38f, kind});
        }
    }
    // Nearest first: the software rasteriser then skips the shading of hidden pixels.
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance < b.distance; });
    for (const Transparent& o : m_opaque)
        DrawSurface(*o.item, o.material, o.kind, view, lighting);

    // Farthest first, so each surface blends over what lies behind it. The stable sort keeps
    // passes at equal distance, such as several materials of one item, in the order they were
    // collected.
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    // With depth writes off, a transparent surface never hides another one or the particles drawn
    // afterwards, while opaque surfaces still hide it through the depth test.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Marks and decals lie on both sides of thin ground strips; transparent surfaces draw both faces.
    glDisable(GL_CULL_FACE);
    for (const Transparent& t : m_transparent)
    {
        // Chosen per pass because additive and alpha-blended surfaces are mixed in one list sorted
        // by distance.
        if (t.kind.blend == gl::Blend::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawSurface(*t.item, t.material, t.kind, view, lighting);
    }
    glBindVertexArray(0);
    // Depth writes go back on for the next view's clear; DrawParticles turns them off again for
    // itself.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The order matters: the lighting decides whether there is a shadow map, the map has to be
// complete before surfaces read it, and particles need the depth those surfaces leave. The clear
// comes after the bind so that it reaches the frame's target.
void GlRenderer::DrawView(const RenderView& view)
{
    m_target->Bind();
    ClearView(view);
    ViewLighting lighting;
    GatherLighting(view, lighting);
    // Without a shadow-casting sun the pass is skipped whole, so the shadow program is not
    // compiled until a view needs it.
    if (lighting.shadows)
        DrawShadowCasters(view, lighting);
    // A driver that refused the map leaves this view, and every later one, without shadows.
    lighting.shadows = lighting.shadows && m_shadowsUsable;
    DrawSurfaces(view, lighting);
    DrawParticles(view);
}

} // namespace host
