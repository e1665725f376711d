#include "app/adconfig/StageChainCommand.h"

#include "app/adconfig/StageChainReport.h"

#include "ads/AdPlatform.h"
#include "ads/AdscallerStandIn.h"
#include "ads/ReaderXMLController.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/PlatformRuntime.h"
#include "host/platform/WebAddress.h"
#include "host/platform/WebPollSystem.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace adconfig
{

namespace
{

namespace fs = std::filesystem;

// A private folder for one run (streaming assets and data), removed afterwards.
class RunFolder
{
public:
    RunFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "stuntdrive-inspect-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~RunFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool Ok() const { return !m_path.empty(); }
    fs::path Streaming() const { return m_path / "streaming"; }
    fs::path Data() const { return m_path / "data"; }

private:
    fs::path m_path;
};

[[nodiscard]] bool WriteWholeFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// The address the reader fetches for one online copy: the given address as it is, or a given file
// copied into the run's streaming-assets folder and named by its file address. "" when the copy is
// not overridden. On a file that cannot be read, error says so.
std::string SourceAddress(const std::optional<std::string>& source, const RunFolder& folder, const char* name,
                          std::string& error)
{
    if (!source)
        return {};
    const std::string scheme = host::AddressScheme(*source);
    if (scheme == "http" || scheme == "https")
        return *source;
    std::ifstream in(*source, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + *source;
        return {};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path copy = folder.Streaming() / name;
    if (!WriteWholeFile(copy, bytes))
    {
        error = "cannot copy " + *source + " into the run's folder";
        return {};
    }
    return ads::FileAddressOf(copy.string());
}

// Everything logged since the last call.
std::vector<std::string> TakeLines(const host::LogCapture& log, std::size_t& taken)
{
    std::vector<std::string> lines;
    for (; taken < log.Lines().size(); ++taken)
        lines.push_back(log.Lines()[taken].text);
    return lines;
}

// Runs frames until no request has been in flight for two frames in a row. The web client's own
// timeouts bound each request, so this ends.
void RunUntilIdle(host::World& world, host::WebClient& web)
{
    int idleFrames = 0;
    while (idleFrames < 2)
    {
        world.RunFrame(1.0f / 60.0f);
        idleFrames = web.InFlight() == 0 ? idleFrames + 1 : 0;
        if (idleFrames == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

int RunInspect(const CommandInput& input)
{
    RunFolder folder;
    std::error_code ec;
    if (!folder.Ok() || !fs::create_directories(folder.Streaming(), ec) ||
        !WriteWholeFile(folder.Streaming() / "Data.xml", input.document))
    {
        ReportError("cannot set up a temporary folder for the run");
        return kExitFailure;
    }
    std::string error;
    const std::string account = SourceAddress(input.account, folder, "account.xml", error);
    const std::string game = SourceAddress(input.game, folder, "game.xml", error);
    if (!error.empty())
    {
        ReportError(error);
        return kExitFailure;
    }

    host::PlatformSettings settings;
    settings.folders.dataDir = folder.Data();
    settings.folders.streamingAssetsDir = folder.Streaming();
    settings.app.linkOpenerEnabled = false;
    settings.reachabilityOverride =
        input.offline ? host::Reachability::NotReachable : host::Reachability::ViaLocalAreaNetwork;
    host::PlatformRuntime runtime(settings);
    runtime.Install();

    // The report carries the log; the terminal only hears about real trouble.
    host::SetLogEchoLevel(host::LogLevel::Error);
    host::LogCapture log;
    std::vector<StageSnapshot> stages;
    std::vector<std::string> startLog;
    std::size_t taken = 0;
    StageChainOutcome outcome;
    {
        host::World world;
        host::WebPollSystem poll(runtime.Web());
        world.AddSystem(&poll);

        // Set up on an inactive object: the reader reads its local copy the moment it becomes active.
        host::GameObject& readerObject = world.CreateObject("ReaderXML");
        readerObject.SetActive(false);
        auto& reader = readerObject.AddComponent<ReaderXMLController>();
        reader.AdsCaller = ads::CreateAdsCallerStandInTemplate(world).GetHandle();
        reader.documentPassPhrase = std::string(input.passPhrase);
        reader.accountAddressOverride = account;
        reader.gameAddressOverride = game;
        reader.copyApplied = [&](const ReaderXMLController& applied)
        {
            std::vector<std::string> lines = TakeLines(log, taken);
            if (stages.empty())
                startLog = std::move(lines);
            else
                stages.back().log = std::move(lines);
            stages.push_back(SnapshotStage(applied));
        };
        readerObject.SetActive(true);
        RunUntilIdle(world, runtime.Web());
        world.RunFor(3.5f); // the image cache fills come 1 s and 3 s after the last stage

        outcome.stage = std::string(ToString(reader.type_xml));
        outcome.parsingDone = reader.is_ParsingDone;
        outcome.dispatcherCreated = world.FindObjectOfType<ads::AdscallerStandIn>() != nullptr;
        outcome.asIntended =
            !stages.empty() && (outcome.parsingDone || (input.offline && outcome.dispatcherCreated));
        world.RemoveSystem(&poll);
    }
    std::vector<std::string> rest = TakeLines(log, taken);
    if (stages.empty())
        startLog = std::move(rest);
    else
        stages.back().log = std::move(rest);

    if (!WriteOutput(StageChainReportJson(startLog, stages, outcome)))
        return kExitFailure;
    if (!outcome.asIntended)
    {
        ReportError("the configuration chain stopped at the " + outcome.stage +
                    " stage; the report's log says why");
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace adconfig
