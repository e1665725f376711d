// ProgressStore: the game's access to the persistent key/value store.
#include "game/ProgressStore.h"

#include "host/core/Log.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/Services.h"

#include <limits>
#include <string>

namespace game
{

namespace
{
// The platform is asked on each call, so a store installed later is picked up; the warning appears
// once per process.
host::KeyValueStore* Store()
{
    host::KeyValueStore* store = host::Platform().store;
    static bool warned = false;
    if (store == nullptr && !warned)
    {
        warned = true;
        host::LogWarning("progress: no key/value store installed; progress reads defaults and is not kept");
    }
    return store;
}
} // namespace

int ProgressStore::GetInt(std::string_view key, int defaultValue)
{
    host::KeyValueStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

// False means the value was not kept, either because there is no store or because the store
// refused it.
bool ProgressStore::SetInt(std::string_view key, int value)
{
    host::KeyValueStore* store = Store();
    return store != nullptr && store->SetInt(key, value);
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue)
{
    host::KeyValueStore* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

bool ProgressStore::SetFloat(std::string_view key, float value)
{
    host::KeyValueStore* store = Store();
    return store != nullptr && store->SetFloat(key, value);
}

// Adding 100 to 2147483600 stores 2147483647. An absent key counts as 0. The read and the write
// are separate store calls, not one atomic step.
bool ProgressStore::AddInt(std::string_view key, int delta)
{
    // A balance near the top of the range stays there rather than turning negative.
    const long long sum = static_cast<long long>(GetInt(key)) + delta;
    constexpr long long kLow = std::numeric_limits<int>::min();
    constexpr long long kHigh = std::numeric_limits<int>::max();
    return SetInt(key, static_cast<int>(sum < kLow ? kLow : (sum > kHigh ? kHigh : sum)));
}

// Bypasses Store() so that asking logs nothing. An empty result also covers the case of no store.
std::string_view ProgressStore::Problem()
{
    const host::KeyValueStore* store = host::Platform().store;
    return store ? std::string_view(store->problem()) : std::string_view();
}

// Without a store m_batch stays empty and Commit returns false, so GameCompleted reports the award
// as not stored and shows zeros.
ProgressStore::Batch::Batch()
{
    if (host::KeyValueStore* store = Store())
        m_batch.emplace(*store);
}

bool ProgressStore::Batch::Commit()
{
    return m_batch.has_value() && m_batch->Commit();
}

} // namespace game
