#pragma once
// KeepDriverShaderCache: points the GL driver's own cache of compiled shaders at a folder of the
// game's (the data folder's "cache/gl-shaders"), so a second start reuses what the first compiled and
// nothing of ours lands in the user's general cache. Mesa reads MESA_SHADER_CACHE_DIR when the first
// context is made, so this must run before the window opens. A value the user set is left alone.
// Main thread, before any GL context exists.

#include <filesystem>

namespace host::gl
{

// True when the variable now names `folder` because of this call; false when the user had set it or
// the folder cannot be made (logged, the driver then keeps its default).
bool KeepDriverShaderCache(const std::filesystem::path& folder);

} // namespace host::gl
