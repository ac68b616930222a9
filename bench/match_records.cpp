// The match records on a file store holding a full history: the last 50 matches of 50 overs a
// side (600 deliveries each) plus older lines. What a delivery's end costs (AddDelivery), what
// the start of a match costs (BeginMatch reads every row before it adds one), and the reads of
// the result page (Latest, a whole 50-over match) and the records page (Recent and GetBests).
//
//   build/release/bench_match_records

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"

namespace {

constexpr int kBalls = 300;  // a side's 50 overs

DeliveryFact Ball(int inning, int i) {
  DeliveryFact d;
  d.inning = inning;
  d.batting = inning == 1 ? "India" : "Australia";
  d.bowling = inning == 1 ? "Australia" : "India";
  d.striker = "Batsman " + std::to_string(i % 11);
  d.nonStriker = "Batsman " + std::to_string((i + 1) % 11);
  d.bowler = "Bowler " + std::to_string(i / 6 % 5);
  d.runs = i % 7 == 3 ? 4 : i % 3;
  d.hit = d.runs > 0;
  if (d.hit) d.shot = ShotPoint{static_cast<float>(i % 40) - 20, 30};
  d.over = i / 6 + 1;
  d.ball = i % 6 + 1;
  d.cell = std::to_string(d.runs);
  return d;
}

// Removes the benchmarks' store folder when the program ends.
struct Folder {
  std::filesystem::path path;
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// A store file with 60 finished 50-over matches, made once for all the benchmarks.
std::filesystem::path FullHistory() {
  static Folder folder;
  static std::filesystem::path file;
  if (!file.empty()) return file;
  std::string dir = (std::filesystem::temp_directory_path() / "records-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return file;
  folder.path = dir;
  file = std::filesystem::path(dir) / "prefs.db";
  engine::Prefs::Use(engine::OpenSqlitePrefs(file));
  GameData::SetYourCurrentTeam("India");
  GameData::SetOppCurrentTeam("Australia");
  GameData::SetCurrentOvers(50);
  GameData::YouChoose("Bat");
  for (int m = 0; m < 60; ++m) {
    MatchRecords::BeginMatch();
    for (int inning = 1; inning <= 2; ++inning)
      for (int i = 0; i < kBalls; ++i) MatchRecords::AddDelivery(Ball(inning, i));
    MatchRecords::FinishMatch(m % 2 == 0);
  }
  return file;
}

void BM_AddDelivery(benchmark::State& state) {
  engine::Prefs::Use(engine::OpenSqlitePrefs(FullHistory()));
  MatchRecords::BeginMatch();
  int i = 0;
  for (auto _ : state) MatchRecords::AddDelivery(Ball(1, i++ % kBalls));
  MatchRecords::DropUnfinished();
  engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_AddDelivery)->Unit(benchmark::kMicrosecond);

void BM_BeginMatch(benchmark::State& state) {
  engine::Prefs::Use(engine::OpenSqlitePrefs(FullHistory()));
  for (auto _ : state) MatchRecords::BeginMatch();
  MatchRecords::DropUnfinished();
  engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_BeginMatch)->Unit(benchmark::kMillisecond);

void BM_LatestFiftyOverMatch(benchmark::State& state) {
  engine::Prefs::Use(engine::OpenSqlitePrefs(FullHistory()));
  for (auto _ : state) benchmark::DoNotOptimize(MatchRecords::Latest());
  engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_LatestFiftyOverMatch)->Unit(benchmark::kMillisecond);

void BM_RecordsPage(benchmark::State& state) {
  engine::Prefs::Use(engine::OpenSqlitePrefs(FullHistory()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(MatchRecords::GetState());
    benchmark::DoNotOptimize(MatchRecords::Recent(20));
    benchmark::DoNotOptimize(MatchRecords::GetBests());
  }
  engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_RecordsPage)->Unit(benchmark::kMillisecond);

}  // namespace
