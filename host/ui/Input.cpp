/*
 * Hands out the installed rig or, while none is set, one static idle rig shared by all callers.
 */
#include "host/ui/Input.h"

#include "host/ui/InputRig.h"

namespace host
{
namespace
{

InputRig& IdleRig()
{
    static InputRig idle;
    return idle;
}

InputRig* g_installed = nullptr;

} // namespace

InputRig* Input()
{
    return g_installed != nullptr ? g_installed : &IdleRig();
}

void SetInput(InputRig* rig)
{
    g_installed = rig;
}

} // namespace host
