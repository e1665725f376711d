#pragma once
// LaunchOptions: what the command line of stuntdrive asks for, parsed and checked.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace app
{

struct LaunchOptions
{
    bool headless = false;
    std::string scriptFile;          // --script FILE
    std::string scene;               // --scene NAME: scene to open first (after writing the keys below)
    std::optional<int> level;        // --level N  -> "LevelSelected"
    std::optional<int> car;          // --car C    -> "CarSelected"
    std::optional<int> mode;         // --mode M   -> "Mode"
    std::optional<int> crowd;        // --crowd N  -> "LabCrowd": AI vehicles lapping the vehicle lab
    std::optional<double> seconds;   // --seconds S: end after S seconds of unscaled time
    std::optional<int> quality;      // --quality N (0..5): the graphics quality this run starts at
    std::string dataDir;             // --data-dir DIR
    std::string platform;            // --platform NAME
    std::string adOrigin;            // --ad-origin http://HOST:PORT: development server for every ad address
    bool autopilot = false;          // --autopilot: the player's car drives itself through the level
    bool reportStartup = false;      // --report-startup: print the start-up milestones as they pass
    bool help = false;
    bool version = false;            // --version
};

struct ParseResult
{
    LaunchOptions options;
    std::string error; // empty when the command line was good
};

// One command-line option as the help text and the manual page show it.
struct OptionHelp
{
    const char* name;     // "--level"
    const char* argument; // "N", or "" for a switch
    const char* text;     // one line, no full stop
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::span<const OptionHelp> OptionTable();
std::string UsageText();

} // namespace app
