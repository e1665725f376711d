// GlRenderer's particles: every live particle of the view's effects as a camera-facing quad, one
// instanced draw per effect, effects farthest first and, for alpha-blended smoke, particles farthest
// first within an effect.

#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"
#include "host/render/RenderSettings.h"
#include "host/render/Texture.h"
#include "host/render/gl/GlFrameTarget.h"
#include "host/render/gl/GlProgram.h"
#include "host/render/gl/GlProgramSet.h"
#include "host/render/gl/GlRenderer.h"
#include "host/render/gl/GlSurfaceKind.h"
#include "host/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace host
{
namespace
{

// The count is 4 floats for position and size, 4 for colour and 2 for rotation and seed, which
// makes 40 bytes per instance. The attribute offsets in InitParticles and the writes in
// DrawParticles must change together with it.
constexpr int kFloatsPerParticle = 10; // position, size, colour, rotation, seed

// A soft round puff: full in the middle, fading to nothing at the rim.
std::shared_ptr<Texture> MakeSoftDisc()
{
    constexpr int kSize = 64;
    auto texture = Texture::Create(kSize, kSize, "Default-Particle");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Sampling at texel centres keeps the disc symmetric: column 0 maps to -0.984375 and
            // column 63 to +0.984375.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = Mathf::Clamp01(1.0f - r);
            // Squaring softens the fall-off: halfway out, r = 0.5 gives 0.25 of full alpha, stored
            // as 63. The corners lie beyond r = 1, where the clamp above holds alpha at 0.
            texture->SetPixel(x, y, Rgba8{255, 255, 255, static_cast<std::uint8_t>(a * a * 255.0f)});
        }
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

// A missing, inactive or disabled MeshRenderer gives nullptr, and so may one without a material.
// DrawParticles then uses the soft disc, a white tint and alpha blending. The pointer is borrowed
// from the renderer component.
const Material* ParticleMaterial(const ParticleEffect& effect)
{
    const MeshRenderer* renderer = effect.GetGameObject().GetComponent<MeshRenderer>();
    return renderer != nullptr && renderer->IsActiveAndEnabled() ? renderer->SharedMaterial() : nullptr;
}

} // namespace

void GlRenderer::InitParticles()
{
    m_particleTexture = MakeSoftDisc();
    // The corners are in strip order, lower left, lower right, upper left, upper right, so four
    // vertices make the two triangles of a unit square centred on zero.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &m_quadVao);
    glGenBuffers(1, &m_quadCorners);
    glGenBuffers(1, &m_particleInstances);
    glBindVertexArray(m_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glVertexAttribPointer records the buffer bound at the moment of the call, so the instance
    // buffer has to be bound before the three calls to instanced below. The corner attribute keeps
    // the buffer it was set with.
    glBindBuffer(GL_ARRAY_BUFFER, m_particleInstances);
    const GLsizei stride = kFloatsPerParticle * sizeof(float);
    auto instanced = [&](GLuint location, GLint components, std::size_t offsetFloats)
    {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
        // A divisor of 1 moves the attribute on once per particle instead of once per corner, so
        // all four corners read the same particle.
        glVertexAttribDivisor(location, 1);
    };
    instanced(1, 4, 0);
    instanced(2, 4, 4);
    instanced(3, 2, 8);
    glBindVertexArray(0);
}

// This has to follow DrawSurfaces in a view: the particles are tested against the depth the opaque
// surfaces wrote, using the depth function that pass left set.
void GlRenderer::DrawParticles(const RenderView& view)
{
    const gl::GlProgram* program = view.particles.empty() ? nullptr : m_programs->Particle();
    if (program == nullptr)
        return;
    const Vector3 eye = view.camera->GetTransform().Position();
    m_sortedEffects.assign(view.particles.begin(), view.particles.end());
    // Effects are ordered by their own object's position, not by their particles. The stable sort
    // keeps effects at equal distance in the view's order, so they do not swap from frame to
    // frame.
    std::stable_sort(m_sortedEffects.begin(), m_sortedEffects.end(),
                     [&](const ParticleEffect* a, const ParticleEffect* b)
                     {
                         return Vector3::Distance(a->GetTransform().Position(), eye) >
                                Vector3::Distance(b->GetTransform().Position(), eye);
                     });

    program->Use();
    glUniformMatrix4fv(program->Location("uView"), 1, GL_FALSE, view.view.m);
    glUniformMatrix4fv(program->Location("uProjection"), 1, GL_FALSE, view.projection.m);
    const RenderSettings& settings = *view.settings;
    // Adding 1 keeps 0 free to mean that fog is off.
    glUniform1i(program->Location("uFogMode"), settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0);
    glUniform3f(program->Location("uFogParams"), settings.fogStartDistance, settings.fogEndDistance,
                settings.fogDensity);
    glUniform3f(program->Location("uFogColor"), settings.fogColor.r, settings.fogColor.g,
                settings.fogColor.b);
    glUniform1i(program->Location("uTexture"), 0);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer surfaces but write no depth, so a quad's transparent rim
    // cannot cut a hole in what is drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_quadVao);

    for (const ParticleEffect* effect : m_sortedEffects)
    {
        const std::span<const Particle> particles = effect->Particles();
        if (particles.empty())
            continue;
        const Material* material = ParticleMaterial(*effect);
        const bool additive =
            material != nullptr && gl::ClassifyShader(material->ShaderName()).blend == gl::Blend::Additive;
        const Texture* texture = material != nullptr && material->MainTexture()
                                     ? material->MainTexture().get()
                                     : m_particleTexture.get();
        const Color tint = material != nullptr ? material->MainColor() : Color::White();

        // Indices are sorted rather than the particles, which belong to the effect and are only
        // read here. The vector is reused, so its memory settles at the largest effect drawn.
        m_particleOrder.resize(particles.size());
        for (std::size_t i = 0; i < particles.size(); ++i)
            m_particleOrder[i] = static_cast<std::uint32_t>(i);
        // Additive blending sums to the same result in any order, so the sort is skipped for it.
        // Squared distances order the same way as real ones, 4 before 25 just as 2 before 5,
        // without a square root.
        if (!additive)
            std::sort(m_particleOrder.begin(), m_particleOrder.end(),
                      [&](std::uint32_t a, std::uint32_t b) {
                          return (particles[a].position - eye).SqrMagnitude() >
                                 (particles[b].position - eye).SqrMagnitude();
                      });
        m_instanceData.resize(particles.size() * kFloatsPerParticle);
        float* out = m_instanceData.data();
        for (const std::uint32_t index : m_particleOrder)
        {
            const Particle& p = particles[index];
            *out++ = p.position.x;
            *out++ = p.position.y;
            *out++ = p.position.z;
            *out++ = p.size;
            *out++ = p.color.r;
            *out++ = p.color.g;
            *out++ = p.color.b;
            *out++ = p.color.a;
            *out++ = p.rotation;
            *out++ = static_cast<float>(p.randomSeed);
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_particleInstances);
        // Every effect refills the same buffer. GL keeps the earlier contents alive for draws
        // already submitted, so one effect's upload does not disturb the previous effect's draw.
        // 200 particles take 2000 floats, or 8000 bytes.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceData.size() * sizeof(float)),
                     m_instanceData.data(), GL_STREAM_DRAW);
        glUniform1i(program->Location("uAdditive"), additive ? 1 : 0);
        glUniform4f(program->Location("uTint"), tint.r, tint.g, tint.b, tint.a);
        // Both modes weight the particle by its alpha; additive then keeps all of the picture
        // behind it, while the other fades that picture by the same alpha.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, m_textures->Prepare(texture, m_frame));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
        CountSubmission();
    }
    glBindVertexArray(0);
    // Depth writes must be back on before the next camera view, since clearing the depth buffer
    // has no effect while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace host
