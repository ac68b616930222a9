// The game reads and writes the store many times a frame at scene start and after every ball, so
// both must stay far below a frame: reads come from the mirror, writes are one WAL commit each.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs_backend.h"

namespace {

// Roughly the keys one delivery touches: ball counters, totals, runs and bowler counts.
constexpr int kKeys = 32;

class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    store = engine::OpenSqlitePrefs(folder_ / "prefs.db");
    for (int i = 0; i < kKeys; ++i)
      keys.push_back("CurrentBallsOfPlayer" + std::to_string(i) + "OfFreedonia");
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::unique_ptr<engine::PrefsBackend> store;
  std::vector<std::string> keys;

 private:
  std::filesystem::path folder_;
};

void BM_SqlitePrefsSetInt(benchmark::State& state) {
  TempStore temp;
  int i = 0;
  for (auto _ : state) {
    // A new value every time, so each call really commits.
    temp.store->SetInt(temp.keys[i % kKeys], i);
    ++i;
  }
}
BENCHMARK(BM_SqlitePrefsSetInt);

void BM_SqlitePrefsSetString(benchmark::State& state) {
  TempStore temp;
  const std::string names[] = {"Tomas Varga", "Ines Okafor"};
  int i = 0;
  for (auto _ : state) {
    temp.store->SetString(temp.keys[i % kKeys], names[i % 2] + std::to_string(i));
    ++i;
  }
}
BENCHMARK(BM_SqlitePrefsSetString);

void BM_SqlitePrefsGetInt(benchmark::State& state) {
  TempStore temp;
  for (int k = 0; k < kKeys; ++k) temp.store->SetInt(temp.keys[k], k);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.store->GetInt(temp.keys[i % kKeys]));
    ++i;
  }
}
BENCHMARK(BM_SqlitePrefsGetInt);

void BM_SqlitePrefsGetString(benchmark::State& state) {
  TempStore temp;
  for (int k = 0; k < kKeys; ++k) temp.store->SetString(temp.keys[k], "Tomas Varga");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.store->GetString(temp.keys[i % kKeys]));
    ++i;
  }
}
BENCHMARK(BM_SqlitePrefsGetString);

}  // namespace
