// ProgressStore: the game's access to the persistent key/value store.
#include "game/ProgressStore.h"

#include "host/core/Log.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/Services.h"

#include <string>

namespace game
{

namespace
{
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

void ProgressStore::SetInt(std::string_view key, int value)
{
    if (host::KeyValueStore* store = Store())
        store->SetInt(key, value);
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue)
{
    host::KeyValueStore* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void ProgressStore::SetFloat(std::string_view key, float value)
{
    if (host::KeyValueStore* store = Store())
        store->SetFloat(key, value);
}

void ProgressStore::AddInt(std::string_view key, int delta)
{
    // Wraps like the 32-bit balance it mirrors rather than invoking undefined overflow.
    const auto sum = static_cast<unsigned>(GetInt(key)) + static_cast<unsigned>(delta);
    SetInt(key, static_cast<int>(sum));
}

} // namespace game
