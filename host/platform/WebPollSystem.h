#pragma once
// WebPollSystem: joins a WebClient to the world's frame, polling it once at the start of every frame
// so routines awaiting a request see it finish on the frame after the transfer completes.
// Does not own the client. Main thread only.

#include "host/core/WorldSystem.h"
#include "host/platform/WebClient.h"

namespace host
{

class WebPollSystem final : public WorldSystem
{
public:
    explicit WebPollSystem(WebClient& web) : m_web(web) {}
    void FrameBegin(World&) override { m_web.Poll(); }

private:
    WebClient& m_web;
};

} // namespace host
