/*
 * Sends each log line to the registered captures and, if its level is high enough, to stderr.
 * Captures register themselves on construction and unregister on destruction, so the list holds
 * only living ones. Their queries search the lines they have stored themselves.
 */
#include "host/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace host
{

namespace
{
// A function-local static is built on first use, so a capture or log call made during static
// initialization finds the list ready.
std::vector<LogCapture*>& Captures()
{
    static std::vector<LogCapture*> captures;
    return captures;
}
LogLevel g_echoLevel = LogLevel::Info;

const char* Prefix(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}
} // namespace

void Log(LogLevel level, std::string_view text)
{
    for (LogCapture* capture : Captures())
        capture->m_lines.push_back({level, std::string(text)});
    // The precision argument bounds the print, since a string_view need not end in a null
    // character.
    if (level >= g_echoLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void SetLogEchoLevel(LogLevel level) { g_echoLevel = level; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture()
{
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::ContainsSubstring(std::string_view fragment) const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

} // namespace host
