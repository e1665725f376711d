/*
 * Turns a pair of shader bodies into a linked GL program and looks up its uniforms by name. Build
 * composes and compiles each stage, links them, and hands back an object that owns the program, or
 * nullptr after logging the driver's message. Use must come before setting uniforms, since
 * glUniform calls act on the program in use.
 */
#include "host/render/gl/GlProgram.h"

#include "host/core/Log.h"

#include <epoxy/gl.h>

namespace host::gl
{
namespace
{

std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null. At least one character is kept, so an empty
    // log still gives a valid buffer.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

// Returns 0 on failure, a name GL never gives to a shader, so Build can test for it.
GLuint CompileStage(GLenum stage, const std::string& source, std::string_view name)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        LogError("GL shader '" + std::string(name) + "' (" +
                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 ") does not compile: " + ShaderLog(shader));
        // The log has to be read before this, as it goes with the shader.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderPair& shader, GlslDialect dialect,
                                            std::string_view defines)
{
    const GLuint vs =
        CompileStage(GL_VERTEX_SHADER, Compose(dialect, shader.vertexBody, defines), shader.name);
    // A failed vertex stage skips the fragment stage, so only the first error is logged.
    const GLuint fs = vs != 0 ? CompileStage(GL_FRAGMENT_SHADER,
                                             Compose(dialect, shader.fragmentBody, defines), shader.name)
                              : 0;
    if (vs == 0 || fs == 0)
    {
        if (vs != 0)
            glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program keeps its own executable. Detaching first lets the deletes free the
    // shaders now instead of when the program goes.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        LogError("GL program '" + std::string(shader.name) + "' does not link: " + ProgramLog(program));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram()
{
    if (m_program != 0)
        glDeleteProgram(m_program);
}

void GlProgram::Use() const
{
    glUseProgram(m_program);
}

// Asks the driver once per name, then answers from a linear search of the names seen so far. An
// unknown uniform gives -1, which is cached as well and which glUniform calls silently ignore.
int GlProgram::Location(std::string_view name) const
{
    for (const Cached& cached : m_locations)
        if (cached.name == name)
            return cached.location;
    // A string_view need not end in a null, which GL requires, hence the copy.
    const std::string key(name);
    const int location = glGetUniformLocation(m_program, key.c_str());
    m_locations.push_back({key, location});
    return location;
}

} // namespace host::gl
