#pragma once
// AnalyticsSink: a receiver of every analytics event that is collected, beside the event log file.
// MemoryAnalyticsSink keeps the event names in memory so tests and script dumps can read what the game
// sent, up to a limit (a game that runs for hours must not grow with every event); later events are
// counted, not kept.
// Sinks are borrowed by Analytics (the owner removes a sink before destroying it). Main thread only.

#include <cstddef>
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
    explicit MemoryAnalyticsSink(std::size_t limit = static_cast<std::size_t>(-1)) : m_limit(limit) {}

    void OnEvent(double unixSeconds, std::string_view name) override
    {
        (void)unixSeconds;
        if (m_events.size() < m_limit)
            m_events.emplace_back(name);
        else
            ++m_dropped;
    }
    // The first events, at most limit of them.
    const std::vector<std::string>& Events() const { return m_events; }
    // Events that came after the limit was reached.
    std::size_t Dropped() const { return m_dropped; }
    void Clear()
    {
        m_events.clear();
        m_dropped = 0;
    }

private:
    std::size_t m_limit;
    std::size_t m_dropped = 0;
    std::vector<std::string> m_events;
};

} // namespace host
