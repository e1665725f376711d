// Key/value store costs: a durable set (commit + fsync of the log) and a read.
// The set is what a coin pickup or a slider move pays on the main thread; the award is what a finish
// pays (reward, coin bonus and unlock: read-modify-writes of two keys), once as one batch and once as
// three separate commits, the way it was stored before batches.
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

void AwardInOneBatch(benchmark::State& state)
{
    BenchStore bench;
    for (auto _ : state)
    {
        host::KeyValueStore::Batch award(*bench.store);
        bench.store->SetInt("TotalCoins", bench.store->GetInt("TotalCoins") + 200);
        bench.store->SetInt("TotalCoins", bench.store->GetInt("TotalCoins") + 300);
        bench.store->SetInt("LevelUnlocked", bench.store->GetInt("LevelUnlocked") + 1);
        benchmark::DoNotOptimize(award.Commit());
    }
}
BENCHMARK(AwardInOneBatch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void AwardAsThreeCommits(benchmark::State& state)
{
    BenchStore bench;
    for (auto _ : state)
    {
        bench.store->SetInt("TotalCoins", bench.store->GetInt("TotalCoins") + 200);
        bench.store->SetInt("TotalCoins", bench.store->GetInt("TotalCoins") + 300);
        bench.store->SetInt("LevelUnlocked", bench.store->GetInt("LevelUnlocked") + 1);
    }
}
BENCHMARK(AwardAsThreeCommits)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
