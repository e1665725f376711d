#include "host/render/gl/GlProgramSet.h"

namespace host::gl
{

const GlProgram* GlProgramSet::Surface(const SurfaceFeatures& features)
{
    Slot& slot = m_surfaces[static_cast<std::size_t>(features.Index())];
    if (slot.tried)
        return slot.program.get();
    return Get(slot, SurfaceShader(), SurfaceDefines(features));
}

const GlProgram* GlProgramSet::Get(Slot& slot, const ShaderPair& shader, std::string_view defines)
{
    if (!slot.tried)
    {
        // Build logs the compiler's complaint; a failed program is not tried again.
        slot.tried = true;
        slot.program = GlProgram::Build(shader, m_dialect, defines);
        ++m_built;
    }
    return slot.program.get();
}

} // namespace host::gl
