#pragma once
// ProgressStore: the four store operations the game uses (get/set int, get/set float) on the
// platform's persistent key/value store, plus the read-modify-write the coin balance needs.
//
// Every call goes to the store: nothing is cached across frames. Without an installed store (a test
// or tool that built no platform) reads give the default and writes are dropped, with one warning per
// process so the cause is visible. Writes that belong to one game operation go into one Batch, so the
// operation is kept whole or not at all. Main thread only.

#include "host/platform/KeyValueStore.h"

#include <optional>
#include <string_view>

namespace game
{

class ProgressStore
{
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Writes return true when the value is kept (or staged, inside a batch).
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    // Reads the stored value, adds delta and stores the sum (one read-modify-write). The sum stops at
    // the ends of the int range instead of wrapping round.
    static bool AddInt(std::string_view key, int delta);
    // Why progress is not being kept, for the player; "" while it is.
    static std::string_view Problem();

    // One game operation's writes: all kept when Commit() returns true, none otherwise.
    class Batch
    {
    public:
        Batch();
        bool Commit();

    private:
        std::optional<host::KeyValueStore::Batch> m_batch;
    };
};

} // namespace game
