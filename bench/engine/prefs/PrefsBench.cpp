// What one preferences write costs when it must be on the disk before returning, and what a
// read costs. The file lives in the system's temporary folder; its disk decides the write figure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

void DurableWriteInt(benchmark::State& state) {
  BenchFolder folder;
  eng::Prefs prefs = eng::Prefs::open(folder.file());
  if (!prefs.savesToDisk()) state.SkipWithError("no file store");
  std::int32_t gold = 0;
  for (auto _ : state) prefs.setInt("Gold", ++gold);
}
BENCHMARK(DurableWriteInt)->Unit(benchmark::kMicrosecond);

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
