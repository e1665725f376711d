#pragma once
// GlProgramSet: every GL program the backend draws with, each compiled the first time a frame needs
// it, so a run builds only what its quality level and its scenes use (the lightest level never builds
// the shadow or the per-pixel programs; a menu never builds the particle one). A program that does
// not build is logged once and answered with nullptr from then on; callers skip what it would draw.
// Owns the programs; needs the context current at construction. Main thread only.

#include "host/render/gl/GlProgram.h"
#include "host/render/gl/GlShaderSource.h"

#include <array>
#include <memory>

namespace host::gl
{

class GlProgramSet
{
public:
    explicit GlProgramSet(GlslDialect dialect) : m_dialect(dialect) {}

    const GlProgram* Surface(const SurfaceFeatures& features);
    const GlProgram* Shadow() { return Get(m_shadow, ShadowShader()); }
    const GlProgram* Particle() { return Get(m_particle, ParticleShader()); }
    const GlProgram* Line() { return Get(m_line, LineShader()); }
    const GlProgram* Ui() { return Get(m_ui, UiShader()); }
    const GlProgram* EdgeSmooth() { return Get(m_edgeSmooth, EdgeSmoothShader()); }

    // Programs compiled so far, failed ones included.
    int Built() const { return m_built; }

private:
    struct Slot
    {
        std::unique_ptr<GlProgram> program;
        bool tried = false;
    };
    const GlProgram* Get(Slot& slot, const ShaderPair& shader, std::string_view defines = {});

    GlslDialect m_dialect;
    std::array<Slot, kSurfaceVariants> m_surfaces;
    Slot m_shadow, m_particle, m_line, m_ui, m_edgeSmooth;
    int m_built = 0;
};

} // namespace host::gl
