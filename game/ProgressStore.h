#pragma once
// ProgressStore: the four store operations the game uses (get/set int, get/set float) on the
// platform's persistent key/value store, plus the read-modify-write the coin balance needs.
//
// Every call goes to the store: nothing is cached across frames. Without an installed store (a test
// or tool that built no platform) reads give the default and writes are dropped, with one warning per
// process so the cause is visible. Main thread only.

#include <string_view>

namespace game
{

class ProgressStore
{
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    // Reads the stored value, adds delta and stores the sum (one read-modify-write).
    static void AddInt(std::string_view key, int delta);
};

} // namespace game
