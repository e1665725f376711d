/*
 * Each hook prints its line on the first call that qualifies, then a flag silences it; a run
 * without a window prints only the step line.
 */
#include "app/StartupMarks.h"

#include "host/core/World.h"

namespace app
{

void StartupMarks::FrameBegin(host::World& world)
{
    if (m_shown || !m_windowed || world.GetTime().frameCount < 2)
        return;
    m_shown = true;
    m_out << "startup: first frame shown" << std::endl;
}

void StartupMarks::FixedStep(host::World&, float)
{
    if (m_stepped)
        return;
    m_stepped = true;
    m_out << "startup: first physics step" << std::endl;
}

} // namespace app
