/*
 * Appends each collected event as one JSON line to a log file, then hands it to the added sinks.
 * OpenLog opens the file on first need, and both the start-up check and LogEvent go through it;
 * the handle then stays open until destruction. A failed open or write does not keep an event from
 * the sinks.
 */
#include "host/platform/Analytics.h"

#include "host/core/Log.h"
#include "host/platform/AnalyticsSink.h"
#include "host/platform/DataFolders.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace host
{

Analytics::Analytics(const DataFolders& folders) : m_folders(folders) {}

Analytics::~Analytics()
{
    if (m_file)
        std::fclose(m_file);
}

std::filesystem::path Analytics::LogFile() const
{
    return m_folders.DataDir() / "analytics.jsonl";
}

bool Analytics::OpenLog()
{
    if (m_file)
        return true;
    // On failure m_file stays null, so the next call tries again.
    if (!m_folders.EnsureDataDir())
        return false;
    // "e": the log must not leak into a link opener started later.
    m_file = std::fopen(LogFile().c_str(), "ae");
    return m_file != nullptr;
}

bool Analytics::CheckDependencies()
{
    if (OpenLog())
        return true;
    LogWarning("analytics: cannot write " + LogFile().string() + " (" + std::strerror(errno) +
               "); analytics stays off");
    return false;
}

void Analytics::AddSink(AnalyticsSink* sink)
{
    if (sink && std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void Analytics::RemoveSink(AnalyticsSink* sink)
{
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end());
}

void Analytics::LogEvent(std::string_view name)
{
    if (!collectionEnabled)
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole milliseconds first, then seconds: 1700000000123 ms becomes 1700000000.123.
    const double unixSeconds =
        static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) / 1000.0;

    if (OpenLog())
    {
        nlohmann::ordered_json line;
        line["t"] = unixSeconds;
        line["event"] = name;
        // Indent -1 keeps the object on one line; invalid UTF-8 in the name is replaced, where the
        // default handler would throw.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (std::fputs(text.c_str(), m_file) < 0 || std::fflush(m_file) != 0)
        {
            if (!m_writeFailureLogged)
                LogWarning("analytics: cannot write " + LogFile().string() + ": " + std::strerror(errno));
            m_writeFailureLogged = true;
        }
    }
    // OnEvent must not add or remove sinks, since that would invalidate this loop's iterators.
    for (AnalyticsSink* sink : m_sinks)
        sink->OnEvent(unixSeconds, name);
}

} // namespace host
