#pragma once
// StartupMarks: prints the two start-up milestones of a run, each once, the moment it passes:
// "startup: first physics step" right after the world's first fixed step (the physics scene's step
// and its callbacks included), and "startup: first frame shown" once the window has put the first
// drawn frame on screen (a window presents a frame at the start of the next one, so that is the
// second frame's beginning). Lines go to the given stream and are flushed at once, so a benchmark
// that reads them through a pipe times them as they happen. Add it to the world after every other
// system. Does not own the stream. Main thread only.

#include "host/core/WorldSystem.h"

#include <ostream>

namespace app
{

class StartupMarks final : public host::WorldSystem
{
public:
    StartupMarks(std::ostream& out, bool windowed) : m_out(out), m_windowed(windowed) {}

    void FrameBegin(host::World& world) override;
    void FixedStep(host::World& world, float dt) override;

private:
    std::ostream& m_out;
    bool m_windowed;
    bool m_stepped = false;
    bool m_shown = false;
};

} // namespace app
