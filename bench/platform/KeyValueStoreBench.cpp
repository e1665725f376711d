// Key/value store costs: a durable set (commit + fsync of the log) and a read.
// The set is what a coin pickup or a slider move pays on the main thread.
#include "host/platform/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// A store in a fresh temporary folder, removed afterwards.
struct BenchStore
{
    BenchStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "stunt-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                           : std::filesystem::temp_directory_path();
        store = host::KeyValueStore::Open(folder / "store.sqlite");
    }
    ~BenchStore()
    {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<host::KeyValueStore> store;
};

void SetIntDurable(benchmark::State& state)
{
    BenchStore bench;
    int value = 0;
    for (auto _ : state)
        bench.store->SetInt("TotalCoins", ++value);
}
BENCHMARK(SetIntDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

void GetInt(benchmark::State& state)
{
    BenchStore bench;
    for (int i = 0; i < 64; ++i)
        bench.store->SetInt("Buy" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store->GetInt("Buy42"));
}
BENCHMARK(GetInt)->Unit(benchmark::kNanosecond);

void GetIntAbsent(benchmark::State& state)
{
    BenchStore bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store->GetInt("LevelUnlocked3"));
}
BENCHMARK(GetIntAbsent)->Unit(benchmark::kNanosecond);

} // namespace
