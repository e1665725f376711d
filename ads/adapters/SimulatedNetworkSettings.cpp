// SimulatedNetworkSettings: the settings file of the simulated ad networks.
#include "ads/adapters/SimulatedNetworkSettings.h"

#include "game/AssetPaths.h"
#include "host/platform/AuthoredFile.h"
#include "host/core/text/JsonReader.h"

namespace ads
{

namespace
{
using host::Json;
using host::JsonReader;

// Turns a JSON text into the settings of all simulated networks, starting from defaults and
// writing the file's values over them. The reading functions do not return errors; they leave them
// in the shared JsonReader, which is asked once at the end. Either complete settings come out or
// none, with the error text filled from the reader. A network's place in the token list is also
// its place in the settings array, and both parsing and lookup rely on that.
constexpr std::size_t kMaxFailures = 16;
constexpr float kMaxSeconds = 600.0f;

// Must run after code and message are final, since the text is composed once and not updated
// later.
void FinishFailure(SimulatedFailure& failure)
{
    failure.text = "code " + std::to_string(failure.code) + ": " + failure.message;
}

// Writes straight into out and stops early when the structure is wrong. What was written by then
// does no harm, because the caller discards everything once the reader holds an error.
void ReadNetwork(JsonReader& r, const Json& node, const std::string& path, SimulatedNetworkSettings& out)
{
    if (!r.ExpectObject(node, path) ||
        !r.OnlyKeys(node, path,
                    {"fillRate", "loadSeconds", "rewardSeconds", "failures", "refusedPlacements"}))
        return;
    r.Float(node, path, "fillRate", out.fillRate, 0.0f, 1.0f);
    r.Float(node, path, "loadSeconds", out.loadSeconds, 0.0f, kMaxSeconds);
    r.OptionalFloat(node, path, "rewardSeconds", out.rewardSeconds, 0.0f, kMaxSeconds);
    // Without this list the network refuses no placement, and reading goes on with the failures.
    if (const Json* refused = r.Member(node, path, "refusedPlacements", false))
    {
        const std::string refusedPath = JsonReader::Join(path, "refusedPlacements");
        if (r.ExpectArray(*refused, refusedPath, 0, kMaxFailures))
            for (std::size_t i = 0; i < refused->size(); ++i)
            {
                // The type is tested before get, so a number or object in the list becomes a
                // reported error that names its index.
                if (!(*refused)[i].is_string())
                {
                    r.Fail(JsonReader::Join(refusedPath, i), "expected a placement text");
                    return;
                }
                out.refusedPlacements.push_back((*refused)[i].get<std::string>());
            }
    }
    const std::string failuresPath = JsonReader::Join(path, "failures");
    const Json* failures = r.Member(node, path, "failures", true);
    if (failures == nullptr || !r.ExpectArray(*failures, failuresPath, 1, kMaxFailures))
        return;
    // Drops the default failure so that only the file's entries count. This waits until the array
    // is known to hold at least one entry, which keeps the list from ending up empty.
    out.failures.clear();
    for (std::size_t i = 0; i < failures->size(); ++i)
    {
        const std::string itemPath = JsonReader::Join(failuresPath, i);
        const Json& item = (*failures)[i];
        SimulatedFailure failure;
        if (!r.ExpectObject(item, itemPath) || !r.OnlyKeys(item, itemPath, {"code", "message"}))
            return;
        r.Int(item, itemPath, "code", failure.code, -(1 << 20), 1 << 20);
        r.String(item, itemPath, "message", failure.message);
        // Tested only while no error is recorded, so a message that could not be read is not also
        // reported as empty.
        if (r.Ok() && failure.message.empty())
            r.Fail(JsonReader::Join(itemPath, "message"), "a failure needs a message");
        FinishFailure(failure);
        out.failures.push_back(std::move(failure));
    }
}
} // namespace

// Compares exactly, including case, and gives -1 for an unknown token. Callers must test for that
// before using the result as an index.
int SimulatedTokenIndex(std::string_view token)
{
    for (std::size_t i = 0; i < kSimulatedTokens.size(); ++i)
        if (kSimulatedTokens[i] == token)
            return static_cast<int>(i);
    return -1;
}

// Null for an unknown token; otherwise a pointer into this object, valid only as long as it lives.
const SimulatedNetworkSettings* SimulatedAdSettings::Find(std::string_view token) const
{
    const int index = SimulatedTokenIndex(token);
    return index < 0 ? nullptr : &networks[static_cast<std::size_t>(index)];
}

SimulatedNetworkSettings* SimulatedAdSettings::Find(std::string_view token)
{
    const int index = SimulatedTokenIndex(token);
    return index < 0 ? nullptr : &networks[static_cast<std::size_t>(index)];
}

SimulatedAdSettings SimulatedAdSettings::Defaults()
{
    SimulatedAdSettings settings;
    // Every network gets one failure with its text composed, so a failed load has something to
    // report even without a settings file. SimulatedNetwork's constructor also falls back on this
    // list.
    for (SimulatedNetworkSettings& network : settings.networks)
    {
        SimulatedFailure failure;
        FinishFailure(failure);
        network.failures = {failure};
    }
    return settings;
}

std::optional<SimulatedAdSettings> ParseSimulatedAdSettings(std::string_view text, const std::string& file,
                                                            std::string& error)
{
    JsonReader r(file);
    Json root;
    SimulatedAdSettings settings = SimulatedAdSettings::Defaults();
    // The chain stops at the first step that fails, so nothing below reads from a root of the
    // wrong kind or version.
    if (r.Parse(text, root) && r.ExpectObject(root, "/") && r.Header(root, "stuntdrive-simulated-ads", 1))
    {
        r.OnlyKeys(root, "/", {"format", "version", "seed", "networks"});
        int seed = 1;
        r.Int(root, "/", "seed", seed, 0, 2147483647);
        // The accepted range is 0 to 2147483647, so the conversion to unsigned changes no value.
        settings.seed = static_cast<std::uint32_t>(seed);
        const Json* networks = r.Member(root, "/", "networks", true);
        if (networks != nullptr && r.ExpectObject(*networks, "/networks"))
        {
            // Unknown names are caught here, since the loop after this one asks only for known
            // tokens and would pass over a misspelled one.
            for (auto it = networks->begin(); it != networks->end(); ++it)
                if (SimulatedTokenIndex(it.key()) < 0)
                    r.Fail(JsonReader::Join("/networks", it.key()),
                           "not a network (admob, fb, unityad, applovin or irns)");
            for (std::size_t i = 0; i < kSimulatedTokens.size(); ++i)
            {
                const std::string path = JsonReader::Join("/networks", kSimulatedTokens[i]);
                if (const Json* node = r.Member(*networks, "/networks", kSimulatedTokens[i], true))
                    ReadNetwork(r, *node, path, settings.networks[i]);
            }
        }
    }
    // The single point where errors count: partly filled settings are dropped here.
    if (!r.Ok())
    {
        error = r.Error();
        return std::nullopt;
    }
    return settings;
}

// An unreadable file and an invalid one both give nullopt. The file's name is passed on to the
// parser's reader.
std::optional<SimulatedAdSettings> LoadSimulatedAdSettings(const std::filesystem::path& file,
                                                           std::string& error)
{
    const std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
        return std::nullopt;
    return ParseSimulatedAdSettings(*text, file.string(), error);
}

// Only composes the path; whether the file exists shows when it is loaded.
std::filesystem::path DefaultSimulatedAdSettingsFile()
{
    return game::AssetsRoot() / "ads" / "simulated_networks.json";
}

} // namespace ads
