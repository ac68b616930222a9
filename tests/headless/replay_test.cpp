// Every match is kept as its inputs and plays again byte for byte: in a game that has already
// played (nothing of one match reaches the next), in any order, on a copy of the store that
// leaves the player's coins, settings and records as they were; a recording this build plays
// to another result says so, and a damaged one is refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "frontend/headless/headless_run.h"
#include "frontend/session/options.h"
#include "content/roster/roster.h"
#include "frontend/session/autopilot.h"
#include "frontend/session/match_plan.h"
#include "frontend/session/match_recorder.h"
#include "frontend/session/replay_player.h"
#include "frontend/session/replay_recorder.h"
#include "frontend/session/replay_session.h"
#include "match_state/replay_request.h"
#include "squad/other_pages.h"
#include "frontend/session/replay_recording.h"
#include "match_state/match_records.h"
#include "match_state/match_replay_store.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

using frontend::session::FromText;
using frontend::session::MatchRecording;
using frontend::session::ToText;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool IsMenuLoad(const std::string& line) {
  return line.find("\"event\":\"scene\"") != std::string::npos &&
         line.find("\"scene\":\"Menu\"") != std::string::npos;
}

// Each finished match's stretch of a run's trace: from the menu's load that began it to the
// result line that ended it (the result of the match before, which follows that load, left
// out; a match left by HOME has none and is no match of the records).
std::vector<std::string> MatchStretches(const std::string& trace) {
  const std::vector<std::string> lines = Lines(trace);
  std::vector<std::string> out;
  std::string current;
  bool open = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool result = line.find("\"event\":\"result\"") != std::string::npos;
    if (IsMenuLoad(line)) {
      if (open) {
        current += line + "\n";
        // The result that follows closes this match and is not the next one's.
        if (i + 1 < lines.size() && lines[i + 1].find("\"event\":\"result\"") != std::string::npos) {
          current += lines[++i] + "\n";
          out.push_back(current);
        }
      }
      current = line + "\n";
      open = true;
    } else if (open && !result) {
      current += line + "\n";
    }
  }
  return out;
}

// A RESTART loads the match scene again straight from the match scene.
bool GameSceneLoadedTwiceRunning(const std::string& trace) {
  std::string previous;
  for (const std::string& line : Lines(trace)) {
    if (line.find("\"event\":\"scene\"") == std::string::npos) continue;
    const bool game = line.find("\"scene\":\"Game\"") != std::string::npos;
    if (game && previous.find("\"scene\":\"Game\"") != std::string::npos) return true;
    previous = line;
  }
  return false;
}

frontend::Options OptionsOf(const std::vector<std::string>& args) {
  std::vector<std::string> full = {"--headless"};
  full.insert(full.end(), args.begin(), args.end());
  frontend::ParseResult parsed = frontend::ParseOptions(full);
  EXPECT_EQ(parsed.error, "");
  return parsed.options;
}

// Plays `args` on the engine, then replays the given matches in turn on the same engine; the
// run's trace and each replay's.
struct Played {
  std::string runTrace;
  std::vector<std::string> replayTraces;
  std::vector<int> replayStatus;
};

Played PlayThenReplay(engine::Engine& eng, std::uint64_t seed, const std::vector<std::string>& args,
                      const std::vector<int>& replayOrder) {
  Played p;
  const std::string path = TempPath("replay_run");
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--seed", std::to_string(seed), "--trace", path, "--quiet"});
  testing::internal::CaptureStdout();
  engine::Random::InitState(seed);
  EXPECT_EQ(frontend::headless::Run(eng, OptionsOf(all), seed), 0);
  p.runTrace = ReadFile(path);
  for (int id : replayOrder) {
    const std::string rpath = TempPath("replay_" + std::to_string(id));
    p.replayStatus.push_back(frontend::headless::RunReplay(
        eng, OptionsOf({"--replay", std::to_string(id), "--trace", rpath, "--quiet"})));
    p.replayTraces.push_back(ReadFile(rpath));
    std::remove(rpath.c_str());
  }
  testing::internal::GetCapturedStdout();
  std::remove(path.c_str());
  return p;
}

struct StoreView {
  std::vector<std::pair<std::string, engine::PrefsValue>> values;
  std::vector<long long> ids;
  std::vector<int> totals;
  bool operator==(const StoreView&) const = default;
};

StoreView ViewOfStore() {
  StoreView v;
  v.values = engine::Prefs::Backend().Entries();
  for (const MatchRecord& m : MatchRecords::Recent(50)) {
    v.ids.push_back(m.id);
    v.totals.push_back(m.firstTotal * 1000 + m.secondTotal);
  }
  return v;
}

// Three matches of a --matches run (each starting where the one before left the game: coins
// earned, the rating prompt due, the innings number at 2), after a match left by HOME, one of
// them restarted from its pause page: replayed in another order in the same game afterwards,
// each replay's trace is its match's stretch of the run's trace, byte for byte.
TEST(MatchReplay, MatchesReplayInAnyOrderInAGameThatHasPlayed) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine eng;
  RegisterGameScenes(eng);
  // The match left by HOME took id 1 and was dropped: the three finished are 2, 3 and 4.
  const std::vector<int> order = {4, 2, 3};
  const Played p = PlayThenReplay(
      eng, 12, {"--overs", "2", "--matches", "3", "--pilot-home", "2", "--pilot-restart", "3"},
      order);
  const std::vector<std::string> stretches = MatchStretches(p.runTrace);
  ASSERT_EQ(stretches.size(), 3u);
  // The HOME and the RESTART were taken: a menu load mid-match, a match scene loaded again.
  EXPECT_NE(p.runTrace.find("\"scene\":\"Menu\",\"action\":\"BowlerTeam\""), std::string::npos);
  EXPECT_TRUE(GameSceneLoadedTwiceRunning(stretches[0]));
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE("match " + std::to_string(order[i]));
    EXPECT_EQ(p.replayStatus[i], 0);
    EXPECT_GT(p.replayTraces[i].size(), 1000u);
    EXPECT_EQ(p.replayTraces[i], stretches[static_cast<size_t>(order[i] - 2)]);
  }
}

// The same, for each difficulty with a no ball and a wicket among the deliveries: the first
// match of a run (begun at the menu the loader opened) as well. Seed 12: since the computer's
// batsman reads a changed ball on its new scale, seed 5's three matches bowl nobody.
TEST(MatchReplay, EveryDifficultyReplaysExactly) {
  std::string all;
  for (const char* difficulty : {"easy", "medium", "hard"}) {
    SCOPED_TRACE(difficulty);
    content::ResetSessionState();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Engine eng;
    RegisterGameScenes(eng);
    const Played p = PlayThenReplay(eng, 12, {"--overs", "2", "--difficulty", difficulty}, {1});
    const std::vector<std::string> stretches = MatchStretches(p.runTrace);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(p.replayStatus[0], 0);
    EXPECT_EQ(p.replayTraces[0], stretches[0]);
    all += p.runTrace;
  }
  EXPECT_NE(all.find("\"noBall\":true"), std::string::npos);
  EXPECT_NE(all.find("\"wicket\":\"bowled\""), std::string::npos);
}

// On the player's own file: the replay plays on a copy, so coins, settings, records and the
// kept replays are what they were, in the process and in the file read afresh.
TEST(MatchReplay, AReplayLeavesTheStoreFileAsItWas) {
  const std::string file = TempPath("replay_store.db");
  std::filesystem::remove(file);
  content::ResetSessionState();
  engine::Prefs::Use(engine::OpenSqlitePrefs(file));
  StoreView before, after;
  std::optional<std::string> kept;
  {
    engine::Engine eng;
    RegisterGameScenes(eng);
    const std::string path = TempPath("replay_file_run");
    testing::internal::CaptureStdout();
    engine::Random::InitState(9);
    ASSERT_EQ(frontend::headless::Run(eng, OptionsOf({"--overs", "2", "--seed", "9", "--quiet"}), 9), 0);
    before = ViewOfStore();
    kept = MatchReplayStore::Load(1);
    ASSERT_TRUE(kept);
    const std::string byId = TempPath("replay_by_id"), byFile = TempPath("replay_by_file");
    EXPECT_EQ(frontend::headless::RunReplay(eng, OptionsOf({"--replay", "1", "--trace", byId, "--quiet"})), 0);
    // The text --export-replay writes (a share link's) plays the same match.
    std::string error;
    std::optional<std::string> text = frontend::session::ExportRecording("1", error);
    ASSERT_TRUE(text) << error;
    const std::string shared = TempPath("replay_shared.txt");
    {
      std::FILE* f = std::fopen(shared.c_str(), "w");
      std::fprintf(f, "%s\n", text->c_str());
      std::fclose(f);
    }
    EXPECT_EQ(frontend::headless::RunReplay(eng, OptionsOf({"--replay", shared, "--trace", byFile, "--quiet"})), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_GT(ReadFile(byId).size(), 1000u);
    EXPECT_EQ(ReadFile(byId), ReadFile(byFile));
    for (const std::string& f : {byId, byFile, shared}) std::remove(f.c_str());
    after = ViewOfStore();
  }
  EXPECT_EQ(before, after);
  EXPECT_EQ(MatchReplayStore::Load(1), kept);
  engine::Prefs::Use(engine::OpenSqlitePrefs(file));
  EXPECT_EQ(ViewOfStore(), before);
  EXPECT_EQ(MatchReplayStore::Load(1), kept);
  engine::Prefs::Use(nullptr);
  std::filesystem::remove(file);
}

// A recording whose result this build does not reach (the rules moved since) says so and
// stops with its own status instead of passing for the match.
TEST(MatchReplay, AReplayThatComesToAnotherResultSaysSo) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine eng;
  RegisterGameScenes(eng);
  PlayThenReplay(eng, 7, {"--overs", "2"}, {});
  std::string error;
  std::optional<MatchRecording> r = FromText(*MatchReplayStore::Load(1), error);
  ASSERT_TRUE(r) << error;
  r->outcome.firstTotal += 1;
  ASSERT_TRUE(MatchReplayStore::Save(2, ToText(*r)));
  testing::internal::CaptureStderr();
  EXPECT_EQ(frontend::headless::RunReplay(eng, OptionsOf({"--replay", "2", "--quiet"})), 4);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("this build plays the match differently"), std::string::npos) << said;
  testing::internal::CaptureStderr();
  EXPECT_EQ(frontend::headless::RunReplay(eng, OptionsOf({"--replay", "9", "--quiet"})), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("has no replay"), std::string::npos);
}

// HIGHLIGHTS on the result page: the match's wickets, fours and sixes in order, each from its
// run-up, then the very result page again; the reward claimed after it is the one a run
// without highlights gets, and the match is recorded as ever.
TEST(MatchReplay, HighlightsFromTheResultPageComeBackToIt) {
  struct Outcome {
    std::vector<double> shownAt;  // the game time each highlight's run-up began at
    std::string trace;
    int coins = 0;
  };
  // A match the autopilot wins, so that its claim pays coins to compare, with a wicket and
  // boundaries to show.
  constexpr unsigned kSeed = 8;
  auto play = [](bool highlights) {
    Outcome out;
    content::ResetSessionState();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Random::InitState(kSeed);
    engine::Engine eng;
    RegisterGameScenes(eng);
    const frontend::Options o = OptionsOf({"--overs", "2", "--seed", std::to_string(kSeed), "--quiet"});
    frontend::session::Autopilot pilot(eng, kSeed, o.skill);
    pilot.SetPlans(frontend::session::PlanMatches(o, kSeed, content::MakeRoster()).plans);
    const std::string path = TempPath(highlights ? "hl_with" : "hl_without");
    std::FILE* trace = std::fopen(path.c_str(), "w");
    {
      frontend::session::MatchRecorder recorder(eng, kSeed, trace);
      frontend::session::ReplayRecorder replays(eng, kSeed);
      frontend::session::ReplaySession session(eng, &replays);
      // The trace is the match's: what the highlights load is not part of it.
      bool watching = false;
      session.onPlaying = [&](bool on) { watching = on; };
      eng.scenes().onSceneLoaded = [&](int index) {
        if (!watching) recorder.OnSceneLoaded(index);
      };
      eng.SetInputSource(&pilot);
      eng.LoadSceneNow(0);
      bool asked = false;
      double lastTime = 0;
      for (long long f = 0; f < 200000 && recorder.matchesCompleted() < 1; ++f) {
        eng.Step(1.0f / 60);
        const bool wasPlaying = session.playing();
        session.AfterStep();
        if (session.playing() && wasPlaying && eng.time() > lastTime + 1.0)
          out.shownAt.push_back(eng.time());
        lastTime = eng.time();
        if (session.playing() || wasPlaying) continue;
        recorder.AfterFrame();
        // On the result page, before the autopilot's claim: HIGHLIGHTS.
        if (highlights && !asked && OtherPages::action == "GameComplete" && OtherPages::intance &&
            !OtherPages::intance->winObj.empty() && OtherPages::intance->winObj.front()->activeInHierarchy()) {
          asked = true;
          ReplayRequest::Ask(ReplayRequest::Kind::Highlights, 0);
        }
      }
      EXPECT_EQ(asked, highlights);
      EXPECT_EQ(session.message(), "");
      recorder.Finish();
      eng.scenes().onSceneLoaded = nullptr;
      out.coins = recorder.results().empty() ? -1 : recorder.results().front().coinsAfter;
    }
    std::fclose(trace);
    out.trace = ReadFile(path);
    std::remove(path.c_str());
    return out;
  };
  const Outcome plain = play(false), watched = play(true);
  ASSERT_GT(plain.coins, 0);
  EXPECT_EQ(watched.coins, plain.coins);
  // The match's own trace goes on after the highlights as if they had not been watched.
  EXPECT_GT(plain.trace.size(), 1000u);
  EXPECT_EQ(watched.trace, plain.trace);
  // Each highlight skipped to: the time jumps forward between them, never back.
  EXPECT_GE(watched.shownAt.size(), 2u);
  for (size_t i = 1; i < watched.shownAt.size(); ++i) EXPECT_GT(watched.shownAt[i], watched.shownAt[i - 1]);
}

}  // namespace
}  // namespace headless_test
