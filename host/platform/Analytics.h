#pragma once
// Analytics: the game's analytics event logger, standing in for a hosted analytics library.
//
// Each collected event becomes one JSON line {"t": unix seconds with ms, "event": name} appended to
// "analytics.jsonl" in the data folder and flushed at once (an event is not lost when the game is
// killed a moment later), and goes to every added sink. Collection starts off: the start-up code calls
// CheckDependencies() and, when it succeeds, switches collectionEnabled on; events sent while it is off
// are dropped without a word, as the game expects.
//
// Does not own the DataFolders (they must outlive it) nor the sinks. Main thread only.

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace host
{

class AnalyticsSink;
class DataFolders;

class Analytics
{
public:
    explicit Analytics(const DataFolders& folders);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Records one event while collection is on; does nothing while it is off.
    void LogEvent(std::string_view name);

    // The start-up check: true when the event log in the data folder can be written; otherwise one
    // log line and false. Does not switch collection on by itself.
    [[nodiscard]] bool CheckDependencies();

    void AddSink(AnalyticsSink* sink);
    void RemoveSink(AnalyticsSink* sink);

    std::filesystem::path LogFile() const;

    bool collectionEnabled = false;

private:
    bool OpenLog();

    const DataFolders& m_folders;
    std::FILE* m_file = nullptr;
    bool m_writeFailureLogged = false;
    std::vector<AnalyticsSink*> m_sinks;
};

} // namespace host
