#pragma once
// Log: the host's one log with info, warning and error levels.
// Lines go to stderr (and to every active LogCapture, which tests use to read what was said).
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace host
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

struct LogLine
{
    LogLevel level = LogLevel::Info;
    std::string text;
};

void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }

// Lowest level that is echoed to stderr (captures always see every line). Tests raise it to keep
// their output readable; the game leaves it at Info.
void SetLogEchoLevel(LogLevel level);

// Collects every line logged while it is alive. Captures nest; each sees all lines.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;               // any line equal to text
    bool ContainsSubstring(std::string_view fragment) const;  // any line containing fragment
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    friend void Log(LogLevel, std::string_view);
    std::vector<LogLine> m_lines;
};

} // namespace host
