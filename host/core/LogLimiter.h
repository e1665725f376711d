#pragma once
// LogLimiter: keeps one repeating log line from flooding the log. The first few occurrences are let
// through; after them the line is held back and only let through again, with the count so far, at
// each power of ten (100, 1000, ...). One limiter per message site, kept as a function-local static;
// the check itself allocates nothing, so a per-step path pays for composing a line only when it is
// let through. Main thread only.

#include <cstdint>
#include <string>

namespace host
{

class LogLimiter
{
public:
    static constexpr std::uint64_t kFirstFew = 3;

    // Counts one occurrence; true when this one should be logged.
    bool Allow()
    {
        ++m_count;
        if (m_count <= kFirstFew)
            return true;
        if (m_count < m_nextMark)
            return false;
        m_nextMark *= 10;
        return true;
    }
    // What to append to a line that Allow() let through ("" for the plain first ones).
    std::string Note() const
    {
        if (m_count < kFirstFew)
            return {};
        if (m_count == kFirstFew)
            return " (repeats of this line are counted from now on)";
        return " (" + std::to_string(m_count) + " times so far)";
    }
    std::uint64_t count() const { return m_count; }

private:
    std::uint64_t m_count = 0;
    std::uint64_t m_nextMark = 100;
};

} // namespace host
