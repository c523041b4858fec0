// Cost of one committed preference write and one read on a real file
// (WAL journal, synchronous=NORMAL). Target: a write under 50 µs median.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/preference_store.h"

namespace {

class StoreFile {
 public:
  StoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "redline-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    store_ = redline::PreferenceStore::Open(dir_ / "prefs.db");
  }
  ~StoreFile() {
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  redline::PreferenceStore& store() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<redline::PreferenceStore> store_;
};

void BM_SetInt(benchmark::State& state) {
  StoreFile file;
  int value = 0;
  for (auto _ : state) {
    // Alternating keys, as the wallet and top speed do in play.
    file.store().SetInt((value & 1) != 0 ? "MONEY" : "TOP_SPEED", value);
    ++value;
  }
}
BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  StoreFile file;
  file.store().SetInt("MONEY", 100000);
  for (auto _ : state) benchmark::DoNotOptimize(file.store().GetInt("MONEY"));
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_SetStringBikeRecord(benchmark::State& state) {
  StoreFile file;
  // About 200 bytes, the size of a bike record.
  std::string record =
      R"({"upgrades":[12,9,7,3,0,0],"tunings":[true,false,true,true,false,false,true,false,false,true],)"
      R"("note":"padding to the size of a real record with a few more fields","level":3,"wins":4,"best":187})";
  int counter = 0;
  for (auto _ : state) {
    record[record.size() - 2] = static_cast<char>('0' + counter++ % 10);
    file.store().SetString("Bike_0", record);
  }
  state.counters["bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_SetStringBikeRecord)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
