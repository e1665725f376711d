#pragma once
// GlProgram: one linked GL shader program of the backend, built from a ShaderPair (and the "#define"
// lines of a variant) in the dialect of the current context, with its uniform locations looked up
// once by name. Owns the GL program; needs the context that was current when it was built. Main
// thread only.

#include "host/render/gl/GlShaderSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::gl
{

class GlProgram
{
public:
    // nullptr (with the compiler's or linker's log) when the program does not build.
    static std::unique_ptr<GlProgram> Build(const ShaderPair& shader, GlslDialect dialect,
                                            std::string_view defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return m_program; }
    void Use() const;
    // -1 for a uniform the program does not have (the optimiser may drop unused ones).
    int Location(std::string_view name) const;
    // True the first time it is asked with a new serial (the renderer's view count): the per-view
    // uniforms of a program are set once per view, when the first surface of the view uses it.
    bool NewSerial(std::uint64_t serial) const
    {
        const bool changed = serial != m_serial;
        m_serial = serial;
        return changed;
    }

private:
    explicit GlProgram(unsigned program) : m_program(program) {}
    unsigned m_program = 0;
    struct Cached
    {
        std::string name;
        int location;
    };
    mutable std::vector<Cached> m_locations;
    mutable std::uint64_t m_serial = 0;
};

} // namespace host::gl
