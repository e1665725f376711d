#pragma once
// AnalyticsSink: a receiver of every analytics event that is collected, beside the event log file.
// MemoryAnalyticsSink keeps the event names in memory so tests can read what the game sent.
// Sinks are borrowed by Analytics (the owner removes a sink before destroying it). Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace host
{

class AnalyticsSink
{
public:
    virtual ~AnalyticsSink() = default;
    // unixSeconds: the event's wall-clock time (s since 1970, millisecond resolution).
    virtual void OnEvent(double unixSeconds, std::string_view name) = 0;
};

class MemoryAnalyticsSink final : public AnalyticsSink
{
public:
    void OnEvent(double unixSeconds, std::string_view name) override { m_events.emplace_back(name); }
    const std::vector<std::string>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    std::vector<std::string> m_events;
};

} // namespace host
