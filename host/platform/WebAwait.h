#pragma once
// WebAwait: lets a routine wait for a web request across frames.
//
//   auto request = web.Get(address);
//   co_await host::Await(request);
//   if (request->Succeeded()) Use(request->Text());
//
// The wait ends in the first frame after WebClient::Poll has completed the request (at once if it is
// already done). A null request counts as done. Main thread only.

#include "host/core/Routine.h"
#include "host/platform/WebRequest.h"

#include <memory>
#include <utility>

namespace host
{

inline WaitUntil Await(std::shared_ptr<WebRequest> request)
{
    return WaitUntil{[request = std::move(request)] { return !request || request->IsDone(); }};
}

} // namespace host
