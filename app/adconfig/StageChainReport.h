#pragma once
// StageChainReport: the reader's state after one stage of the chain as JSON, for the inspect command:
// every property by its document-format name, the order table in stored order, the two
// cross-promotion lists. The pass phrase is never part of it. Single-threaded tool code.

#include <string>
#include <vector>

class ReaderXMLController;

namespace adconfig
{

struct StageSnapshot
{
    std::string json;             // the stage's report object, without its log (see AddLog)
    std::vector<std::string> log; // lines logged from this stage until the next one
};

[[nodiscard]] StageSnapshot SnapshotStage(const ReaderXMLController& reader);

struct StageChainOutcome
{
    std::string stage; // where the chain ended
    bool parsingDone = false;
    bool dispatcherCreated = false;
    bool asIntended = false; // the chain ended the way a healthy configuration ends
};

// The whole report: lines logged before the first stage, then every stage, then the outcome.
[[nodiscard]] std::string StageChainReportJson(const std::vector<std::string>& startLog,
                                            const std::vector<StageSnapshot>& stages,
                                            const StageChainOutcome& outcome);

} // namespace adconfig
