/*
 * Keeps one process-wide pointer to the current bundle, which SetPlatform() swaps and Platform()
 * dereferences, so it is never null.
 */
#include "host/platform/Services.h"

namespace host
{

namespace
{
PlatformServices g_empty;
PlatformServices* g_current = &g_empty;
} // namespace

PlatformServices& Platform()
{
    return *g_current;
}

void SetPlatform(PlatformServices* services)
{
    g_current = services ? services : &g_empty;
}

} // namespace host
