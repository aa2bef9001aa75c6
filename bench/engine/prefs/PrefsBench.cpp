// What one preferences write costs when it must be on the disk before returning, and what a
// read costs. The file lives in the system's temporary folder; its disk decides the write figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path file() const { return path_ / "prefs.sqlite"; }

 private:
  std::filesystem::path path_;
};

// The main thread's cost of a write, as percentiles of single writes: a frame must never wait for
// the disk. Each write is in the write-ahead log when it returns (it survives the game being
// killed); the store's background checkpoint syncs it to the disk.
void DurableWriteInt(benchmark::State& state) {
  BenchFolder folder;
  eng::Prefs prefs = eng::Prefs::open(folder.file());
  if (!prefs.savesToDisk()) state.SkipWithError("no file store");
  std::int32_t gold = 0;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    prefs.setInt("Gold", ++gold);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros.empty() ? 0.0 : micros[std::size_t(q * double(micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
}
BENCHMARK(DurableWriteInt)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// A write and the wait until the background checkpoint has synced it to the disk: how soon a
// write is safe from a power cut too (not a main-thread cost).
void WriteUntilSynced(benchmark::State& state) {
  BenchFolder folder;
  eng::Prefs prefs = eng::Prefs::open(folder.file());
  if (!prefs.savesToDisk()) state.SkipWithError("no file store");
  std::int32_t gold = 0;
  for (auto _ : state) {
    prefs.setInt("Gold", ++gold);
    prefs.waitUntilSynced();
  }
}
BENCHMARK(WriteUntilSynced)->Unit(benchmark::kMicrosecond);

void DurableWriteText(benchmark::State& state) {
  BenchFolder folder;
  eng::Prefs prefs = eng::Prefs::open(folder.file());
  // A write of the value already stored changes no page and costs no disk sync: alternate.
  const char* presets[] = {"Low", "Medium", "High"};
  int i = 0;
  for (auto _ : state) prefs.setString("Quality", presets[++i % 3]);
}
BENCHMARK(DurableWriteText)->Unit(benchmark::kMicrosecond);

void ReadInt(benchmark::State& state) {
  BenchFolder folder;
  eng::Prefs prefs = eng::Prefs::open(folder.file());
  for (int i = 0; i < 18; ++i) prefs.setInt("key" + std::to_string(i), i);
  prefs.setInt("Gold", 250);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("Gold"));
}
BENCHMARK(ReadInt)->Unit(benchmark::kMicrosecond);

void ReadMissingKey(benchmark::State& state) {
  BenchFolder folder;
  eng::Prefs prefs = eng::Prefs::open(folder.file());
  for (auto _ : state) benchmark::DoNotOptimize(prefs.hasKey("Tutorial"));
}
BENCHMARK(ReadMissingKey)->Unit(benchmark::kMicrosecond);

void MemoryWriteInt(benchmark::State& state) {
  eng::Prefs prefs = eng::Prefs::inMemory();
  std::int32_t gold = 0;
  for (auto _ : state) prefs.setInt("Gold", ++gold);
}
BENCHMARK(MemoryWriteInt)->Unit(benchmark::kMicrosecond);

}  // namespace
