#pragma once
// LazyLibrary: a system library opened on first use instead of at process start, so a program that
// never opens a window or a sound device never pays for loading the window, audio and GL stacks (with
// their dozens of dependencies). The backends that use such a library define its few entry points
// themselves as forwarders (see host/window/detail/SdlEntryPoints.cpp): the first call opens the
// library and looks the real function up; when the library cannot be opened the forwarder returns the
// library's own failure value. Main thread only; the library stays open until the process ends.

#include <dlfcn.h>

namespace host
{

class LazyLibrary
{
public:
    explicit constexpr LazyLibrary(const char* soname) : m_soname(soname) {}

    // The named function of the library, or nullptr when the library or the function is missing.
    template <class Function> Function Find(const char* name)
    {
        if (!m_tried)
        {
            m_tried = true;
            m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        }
        return m_handle != nullptr ? reinterpret_cast<Function>(dlsym(m_handle, name)) : nullptr;
    }
    bool Loaded() const { return m_handle != nullptr; }
    const char* Name() const { return m_soname; }

private:
    const char* m_soname;
    void* m_handle = nullptr;
    bool m_tried = false;
};

} // namespace host

// Defines the C entry point `name` with return type `ret`, parameter list `params` and argument list
// `args`, forwarding to the same function of `library` and returning `fallback` when it is missing.
#define STUNT_LAZY_ENTRY(library, ret, name, params, args, fallback)                                         \
    extern "C" ret name params                                                                               \
    {                                                                                                        \
        static const auto forward = (library).Find<ret(*) params>(#name);                                    \
        return forward != nullptr ? forward args : fallback;                                                 \
    }
#define STUNT_LAZY_VOID_ENTRY(library, name, params, args)                                                   \
    extern "C" void name params                                                                              \
    {                                                                                                        \
        static const auto forward = (library).Find<void(*) params>(#name);                                   \
        if (forward != nullptr)                                                                              \
            forward args;                                                                                    \
    }
