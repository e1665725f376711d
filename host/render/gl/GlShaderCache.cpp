/*
 * Sets MESA_SHADER_CACHE_DIR for this process after making the folder, and leaves the environment
 * untouched when the variable already holds text or the folder cannot be made.
 */
#include "host/render/gl/GlShaderCache.h"

#include "host/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace host::gl
{

bool KeepDriverShaderCache(const std::filesystem::path& folder)
{
    constexpr const char* kVariable = "MESA_SHADER_CACHE_DIR";
    const char* set = std::getenv(kVariable);
    if (set != nullptr && *set != '\0')
        return false;
    std::error_code error;
    // The error_code overload reports failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        LogWarning("GL: cannot make the shader cache folder '" + folder.string() + "' (" + error.message() +
                   "); the driver keeps its own");
        return false;
    }
    return ::setenv(kVariable, folder.c_str(), 0) == 0;
}

} // namespace host::gl
