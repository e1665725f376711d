#pragma once
// LaunchOptions: what the command line of stuntdrive asks for, parsed and checked.

#include <optional>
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
    std::string dataDir;             // --data-dir DIR
    std::string platform;            // --platform NAME
    bool autopilot = false;          // --autopilot: the player's car drives itself through the level
    bool help = false;
};

struct ParseResult
{
    LaunchOptions options;
    std::string error; // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

} // namespace app
