#pragma once
// SimulatedNetworkSettings: how each of the five simulated ad networks behaves on this machine:
// the share of loads that fill, how long a load takes, which failures an unfilled load reports, how
// long a rewarded video runs before it pays, and the seed that makes a run repeatable.
//
// Read from a JSON file (assets/ads/simulated_networks.json, described in docs/simulated-ads.md);
// a file that breaks a rule is refused whole with its name, the path inside it and the reason, and
// the networks then fall back to the defaults below. Plain values; main thread only.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads
{

// The five network tokens, in the order the settings and the networks are kept.
inline constexpr std::array<std::string_view, 5> kSimulatedTokens = {"admob", "fb", "unityad", "applovin",
                                                                     "irns"};

struct SimulatedFailure
{
    int code = 3;
    std::string message = "No fill";
    std::string text; // what the network reports: "code 3: No fill" (built when read)
};

struct SimulatedNetworkSettings
{
    float fillRate = 1.0f;                  // share of loads that fill, 0..1
    float loadSeconds = 0.5f;               // real time from a load to its answer (at least one frame)
    float rewardSeconds = 5.0f;             // a rewarded video runs this long before it pays (real time)
    std::vector<SimulatedFailure> failures; // one is picked per unfilled load; never empty once read
    // Placements that never fill, whatever the fill rate (a publisher tries a fallback chain).
    std::vector<std::string> refusedPlacements;
};

struct SimulatedAdSettings
{
    std::uint32_t seed = 1;
    std::array<SimulatedNetworkSettings, kSimulatedTokens.size()> networks;

    // The settings of a token, or nullptr for a token that is not one of the five.
    const SimulatedNetworkSettings* Find(std::string_view token) const;
    SimulatedNetworkSettings* Find(std::string_view token);

    // Every network fills every load after loadSeconds, with one "No fill" failure listed.
    static SimulatedAdSettings Defaults();
};

// Index of a token in kSimulatedTokens, or -1.
int SimulatedTokenIndex(std::string_view token);

// Reads a settings document; nullopt with error "<file>: <path>: <reason>" when it breaks a rule.
std::optional<SimulatedAdSettings> ParseSimulatedAdSettings(std::string_view text, const std::string& file,
                                                            std::string& error);
std::optional<SimulatedAdSettings> LoadSimulatedAdSettings(const std::filesystem::path& file,
                                                           std::string& error);
// The shipped settings file under the game's assets.
std::filesystem::path DefaultSimulatedAdSettingsFile();

} // namespace ads
