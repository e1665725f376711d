/*
 * Keeps a capped log of the calls made to phone classes and answers them from the installed set or
 * a handler looked up by the exact class and method pair.
 */
#include "host/platform/PhoneBridge.h"

#include <utility>

namespace host
{

bool PhoneBridge::IsPackageInstalled(std::string_view package)
{
    // Flags 0, as the phone query is made.
    Record({kPackageManagerClass, "getPackageInfo", {std::string(package), "0"}});
    return m_installed.find(package) != m_installed.end();
}

std::string PhoneBridge::Call(std::string_view className, std::string_view method,
                              std::vector<std::string> args)
{
    // Recorded before the handler runs, so an unanswered call is logged too; args is copied
    // because the handler still needs it.
    Record({std::string(className), std::string(method), args});
    const auto handler = m_handlers.find({std::string(className), std::string(method)});
    if (handler == m_handlers.end() || !handler->second)
        return {};
    const Handler answer = handler->second; // a handler may replace itself while it runs
    return answer(args);
}

void PhoneBridge::SetHandler(std::string className, std::string method, Handler handler)
{
    m_handlers[{std::move(className), std::move(method)}] = std::move(handler);
}

void PhoneBridge::Record(BridgeCall call)
{
    // Once full, new calls are dropped from the log but still answered.
    if (m_calls.size() < kMaxRecordedCalls)
        m_calls.push_back(std::move(call));
}

} // namespace host
