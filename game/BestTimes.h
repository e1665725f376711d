#pragma once
// BestTimes: the best finishing time of each scene, level and car, kept in its own versioned file in
// the data folder ("best-times.json", beside the ghost runs; not in the game's key table):
//   {"format": "stuntdrive.best-times", "version": 1,
//    "times": [{"scene": "MyStuntMobile", "level": 3, "car": 0, "seconds": 41.2}, ...]}
// Record keeps a time only when it beats the stored one (or none is stored) and then writes the
// whole file atomically. A file that does not parse, has another format or version, or holds a bad
// entry is ignored with one log line and set aside (".bad"), so the next record starts a fresh file
// and nothing of the player's game is blocked. Times are seconds of game time from the end of the
// countdown to the finish. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class BestTimes
{
public:
    static constexpr std::string_view kFormat = "stuntdrive.best-times";
    static constexpr int kVersion = 1;
    static constexpr std::string_view kFileName = "best-times.json";

    explicit BestTimes(std::filesystem::path file);

    // A time as the player reads it, "m:ss.t" (tenths cut, not rounded, so a shown best is never
    // better than the run); negative times read 0.
    static void FormatTime(float seconds, char* out, int size);

    // The file in the platform's data folder (nullopt without one).
    static std::optional<std::filesystem::path> DefaultFile();

    // Reads the file; a missing file is an empty table.
    void Load();

    std::optional<float> Best(std::string_view scene, int level, int car) const;
    // True when seconds became the new best; the file is written then (a failed write is logged and
    // the time still counts for this run).
    bool Record(std::string_view scene, int level, int car, float seconds);

private:
    struct Entry
    {
        std::string scene;
        int level = 0;
        int car = 0;
        float seconds = 0.0f;
    };
    bool Save() const;

    std::filesystem::path m_file;
    std::vector<Entry> m_entries;
};

} // namespace game
