// Every match is kept as its inputs and plays again byte for byte: in a game that has already
// played (nothing of one match reaches the next), in any order, on a copy of the store that
// leaves the player's coins, settings and records as they were; a recording this build plays
// to another result says so, and a damaged one is refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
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
#include "frontend/session/tournament_match.h"
#include "match_state/replay_request.h"
#include "engine/ui/button.h"
#include "menu/menu.h"
#include "menu/tournament_page.h"
#include "squad/other_pages.h"
#include "frontend/session/replay_recording.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/match_resume.h"
#include "match_state/match_replay_store.h"
#include "match_state/tournament.h"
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
// match of a run (begun at the menu the loader opened) as well.
TEST(MatchReplay, EveryDifficultyReplaysExactly) {
  std::string all;
  for (const char* difficulty : {"easy", "medium", "hard"}) {
    SCOPED_TRACE(difficulty);
    content::ResetSessionState();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Engine eng;
    RegisterGameScenes(eng);
    const Played p = PlayThenReplay(eng, 5, {"--overs", "2", "--difficulty", difficulty}, {1});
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

// The first version of a recording's bytes, as the game wrote them before its inputs were
// packed tighter: every frame count and every new place as two floats.
std::string Version1Text(const MatchRecording& r) {
  std::string out;
  auto byte = [&](unsigned v) { out.push_back(static_cast<char>(v & 0xff)); };
  auto var = [&](std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) byte(static_cast<unsigned>(v) | 0x80);
    byte(static_cast<unsigned>(v));
  };
  auto sgn = [&](std::int64_t v) { var((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); };
  auto fixed = [&](std::uint64_t v, int n) {
    for (int k = 0; k < n; ++k) byte(static_cast<unsigned>(v >> (8 * k)));
  };
  auto f64 = [&](double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, 8);
    fixed(v, 8);
  };
  auto f32 = [&](float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    fixed(v, 4);
  };
  auto text = [&](const std::string& t) {
    var(t.size());
    out += t;
  };
  auto flags = [](const engine::InputFrame& f) {
    return (f.pointerDown ? 1u : 0u) | (f.pointerHeld ? 2u : 0u) | (f.pointerUp ? 4u : 0u) | (f.backPressed ? 8u : 0u);
  };
  out = "CRRM";
  var(1);
  fixed(r.seed, 8);
  var(static_cast<std::uint64_t>(r.startScene));
  f64(r.clock.time);
  f64(r.clock.unscaledTime);
  f64(r.clock.fixedAccumulator);
  f32(r.clock.delta);
  f32(r.clock.unscaledDelta);
  f32(r.clock.timeScale);
  var(static_cast<std::uint64_t>(r.clock.frame));
  byte(flags(r.clock.input));
  f32(r.clock.input.pointerPosition.x);
  f32(r.clock.input.pointerPosition.y);
  fixed(r.randomState, 8);
  fixed(r.randomInc, 8);
  const auto& v = r.session.values;  // innings, rating due, action, stadium opens, reward, catching, pick-up, link
  sgn(std::get<int>(v[0]));
  byte(std::get<bool>(v[1]));
  text(std::get<std::string>(v[2]));
  sgn(std::get<int>(v[3]));
  sgn(std::get<int>(v[4]));
  byte(std::get<bool>(v[5]));
  byte(std::get<bool>(v[6]));
  text(std::get<std::string>(v[7]));
  text(r.session.today);
  var(r.store.size());
  for (const auto& [key, value] : r.store) {
    var(0);
    text(key);
    if (const int* n = std::get_if<int>(&value)) {
      byte(0);
      sgn(*n);
    } else {
      byte(1);
      text(std::get<std::string>(value));
    }
  }
  var(r.steps.size());
  std::int64_t frame = 0;
  engine::InputFrame last = r.clock.input;
  int width = 0, height = 0;
  for (const frontend::session::InputStep& st : r.steps) {
    var(static_cast<std::uint64_t>(st.frame - frame));
    frame = st.frame;
    const bool moved = std::memcmp(&st.input.pointerPosition, &last.pointerPosition, sizeof last.pointerPosition) != 0;
    const bool screen = st.screenWidth != width || st.screenHeight != height;
    byte(flags(st.input) | (moved ? 16u : 0u) | (screen ? 32u : 0u));
    if (moved) {
      f32(st.input.pointerPosition.x);
      f32(st.input.pointerPosition.y);
    }
    if (screen) {
      var(static_cast<std::uint64_t>(st.screenWidth));
      var(static_cast<std::uint64_t>(st.screenHeight));
    }
    last = st.input;
    width = st.screenWidth;
    height = st.screenHeight;
  }
  var(static_cast<std::uint64_t>(r.frames));
  for (int n : {r.outcome.firstTotal, r.outcome.firstWickets, r.outcome.secondTotal, r.outcome.secondWickets}) sgn(n);
  byte(r.outcome.youWin);
  var(r.highlights.size());
  for (const frontend::session::Highlight& h : r.highlights) {
    f64(h.released);
    byte(static_cast<unsigned char>(h.kind));
  }
  text(r.team);
  text(r.opponent);
  var(static_cast<std::uint64_t>(r.overs));
  std::uint32_t check = 2166136261u;
  for (unsigned char c : out) check = (check ^ c) * 16777619u;
  fixed(check, 4);
  static const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string t = "CRR1.";
  unsigned acc = 0;
  int bits = 0;
  for (unsigned char c : out) {
    acc = (acc << 8) | c;
    for (bits += 8; bits >= 6; bits -= 6) t += kB64[(acc >> (bits - 6)) & 63];
  }
  if (bits > 0) t += kB64[(acc << (6 - bits)) & 63];
  return t;
}

// A recording of the first version still plays: one written now in that version plays the
// match to its own trace, byte for byte; and one the game kept before (seed 4, easy, 2 overs,
// exported from a store of that game) still reads, and plays or says plainly that this build
// plays it differently (the rules moved since it was made).
TEST(MatchReplay, ARecordingOfTheFirstVersionStillPlays) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine eng;
  RegisterGameScenes(eng);
  const Played played = PlayThenReplay(eng, 4, {"--overs", "2", "--difficulty", "easy"}, {});
  const std::vector<std::string> stretches = MatchStretches(played.runTrace);
  ASSERT_EQ(stretches.size(), 1u);
  std::string error;
  std::optional<MatchRecording> now = FromText(*MatchReplayStore::Load(1), error);
  ASSERT_TRUE(now) << error;
  const std::string oldText = Version1Text(*now);
  std::optional<MatchRecording> old = FromText(oldText, error);
  ASSERT_TRUE(old) << error;
  EXPECT_EQ(frontend::session::Encode(*old), frontend::session::Encode(*now));
  ASSERT_TRUE(MatchReplayStore::Save(7, oldText));
  const std::string path = TempPath("replay_v1");
  testing::internal::CaptureStdout();
  EXPECT_EQ(frontend::headless::RunReplay(eng, OptionsOf({"--replay", "7", "--trace", path, "--quiet"})), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ReadFile(path), stretches[0]);
  std::remove(path.c_str());

  std::string kept = ReadFile("tests/headless/replay_version1.txt");
  while (!kept.empty() && kept.back() == '\n') kept.pop_back();
  ASSERT_EQ(kept.rfind("CRR1z.", 0), 0u);
  std::optional<MatchRecording> r = FromText(kept, error);
  ASSERT_TRUE(r) << error;
  const std::string anew = ToText(*r);
  EXPECT_EQ(anew.rfind("CRR2z.", 0), 0u);
  EXPECT_LT(anew.size(), kept.size() * 3 / 4);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = frontend::headless::RunReplay(
      eng, OptionsOf({"--replay", "tests/headless/replay_version1.txt", "--quiet"}));
  testing::internal::GetCapturedStdout();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(status == 0 || (status == 4 && said.find("plays the match differently") != std::string::npos))
      << status << ": " << said;
}

// The player's own match of a tournament, played by the autopilot as the headless tournament
// plays it (on an engine of its own, from the squad scene the toss opens), is kept as a replay
// that plays again in the game's own engine: its trace is the match's, byte for byte, after the
// two lines the squad scene's load writes before the match's own recorder was hooked.
TEST(MatchReplay, ATournamentMatchReplaysExactly) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  std::vector<std::string> teams;
  for (const CountryDetail& c : content::MakeRoster().countryAndPlayer) teams.push_back(c.countryName);
  Tournament t = NewTournament("India", 2, 3, 6, teams);
  int yours = 0;
  while (!t.Involves(t.fixtures[static_cast<size_t>(yours)])) ++yours;
  const std::string path = TempPath("tournament_fixture");
  std::FILE* trace = std::fopen(path.c_str(), "w");
  ASSERT_TRUE(frontend::session::PlayFixture(t, yours, trace));
  std::fclose(trace);
  const std::vector<std::string> played = Lines(ReadFile(path));
  std::remove(path.c_str());
  // The fixture's own lines: between the one naming it and the one with its result.
  ASSERT_GT(played.size(), 20u);
  std::string match;
  for (size_t i = 1; i + 1 < played.size(); ++i) match += played[i] + "\n";
  const std::optional<MatchRecord> record = MatchRecords::Latest();
  ASSERT_TRUE(record && record->finished);
  ASSERT_TRUE(MatchReplayStore::Load(record->id));

  engine::Engine eng;
  RegisterGameScenes(eng);
  const std::string rpath = TempPath("tournament_replay");
  testing::internal::CaptureStdout();
  EXPECT_EQ(frontend::headless::RunReplay(
                eng, OptionsOf({"--replay", std::to_string(record->id), "--trace", rpath, "--quiet"})),
            0);
  testing::internal::GetCapturedStdout();
  const std::vector<std::string> replayed = Lines(ReadFile(rpath));
  std::remove(rpath.c_str());
  ASSERT_GT(replayed.size(), 2u);
  EXPECT_NE(replayed[1].find("\"scene\":\"GameStart\",\"action\":\"VS\""), std::string::npos);
  std::string again;
  for (size_t i = 2; i < replayed.size(); ++i) again += replayed[i] + "\n";
  EXPECT_EQ(again, match);
}

// A match the game was closed in the middle of, continued from the title page by the next run
// on the same store, is kept as a replay too: from the menu it was continued from, with its
// records so far; it plays again to the same trace as the continued match, byte for byte.
TEST(MatchReplay, AMatchContinuedAfterTheGameClosedReplaysExactly) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  {
    // The first run: the autopilot plays into the first innings, then the game is closed.
    constexpr unsigned kSeed = 7;
    engine::Random::InitState(kSeed);
    engine::Engine eng;
    RegisterGameScenes(eng);
    const frontend::Options o = OptionsOf({"--overs", "2", "--seed", std::to_string(kSeed), "--quiet"});
    frontend::session::Autopilot pilot(eng, kSeed, o.skill);
    pilot.SetPlans(frontend::session::PlanMatches(o, kSeed, content::MakeRoster()).plans);
    frontend::session::ReplayRecorder replays(eng, kSeed);
    eng.SetInputSource(&pilot);
    eng.LoadSceneNow(0);
    for (int f = 0; f < 200000 && engine::Prefs::GetInt(GameData::TotalBallKey(1)) < 4; ++f)
      eng.Step(1.0f / 60);
    eng.SetInputSource(nullptr);
    ASSERT_TRUE(MatchResume::HasMatch());
    ASSERT_EQ(MatchReplayStore::Load(1), std::nullopt);
  }
  content::ResetSessionState();
  engine::Engine eng;
  RegisterGameScenes(eng);
  const Played p = PlayThenReplay(eng, 11, {"--overs", "2"}, {1});
  const std::optional<MatchRecord> record = MatchRecords::Latest();
  ASSERT_TRUE(record && record->finished);
  ASSERT_EQ(record->id, 1);
  // The first innings' early deliveries were the first run's: the second run went on from them.
  size_t traced = 0;
  for (const std::string& line : Lines(p.runTrace)) traced += line.find("\"event\":\"delivery\"") != std::string::npos;
  EXPECT_GE(record->deliveries.size(), traced + 3);
  const std::vector<std::string> stretches = MatchStretches(p.runTrace);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_EQ(p.replayStatus[0], 0);
  EXPECT_GT(p.replayTraces[0].size(), 1000u);
  EXPECT_EQ(p.replayTraces[0], stretches[0]);
}

// The player's tournament match in the game's own menu: TOURNAMENT, a 2-over tournament started,
// the other sides' first matches played aside, PLAY and the toss, then the match by the
// autopilot's taps. Its recording begins as the toss opens the squad scene, and plays again in
// a game that has played to the very trace the match wrote.
TEST(MatchReplay, ATournamentMatchFromTheMenuReplaysExactly) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  frontend::session::InstallTournamentPlayer();
  engine::Random::InitState(3);
  engine::Engine e;
  RegisterGameScenes(e);
  auto steps = [&](int frames) {
    for (int i = 0; i < frames; ++i) e.Step(1.0f / 60);
  };
  auto tap = [&](const std::string& path) {
    engine::Node* n = e.Find(path);
    ASSERT_NE(n, nullptr) << path;
    engine::Button* b = n->GetComponent<engine::Button>();
    ASSERT_TRUE(b && n->activeInHierarchy()) << path;
    b->onClick.Invoke();
    steps(30);
  };
  frontend::session::ReplayRecorder replays(e, 3);
  e.LoadSceneNow(1);
  steps(180);
  Menu* menu = Menu::Live();
  ASSERT_NE(menu, nullptr);
  const std::string page = "Canvas/TournamentPage";
  tap("Canvas/TitlePage/TournamentHolder/TournamentBtn");
  steps(60);
  tap(page + "/Setup/Overs2");
  tap(page + "/Setup/StartBtn");
  for (int i = 0; i < 20 && !menu->tournament->YourNextFixture(); ++i) steps(2);
  ASSERT_TRUE(menu->tournament->YourNextFixture());
  tap(page + "/Hub/PlayBtn");
  const std::string path = TempPath("tournament_menu_match");
  std::FILE* trace = std::fopen(path.c_str(), "w");
  {
    const frontend::Options o = OptionsOf({"--autopilot", "--overs", "2", "--team", GameData::GetYourCurrentTeam()});
    std::string error;
    std::unique_ptr<frontend::session::Autopilot> pilot = frontend::session::MakeAutopilot(e, o, 3, error);
    ASSERT_TRUE(pilot) << error;
    frontend::session::MatchRecorder recorder(e, 3, trace);
    e.scenes().onSceneLoaded = [&](int index) { recorder.OnSceneLoaded(index); };
    e.SetInputSource(pilot.get());
    for (int frame = 0; frame < 60 * 60 * 30 && recorder.matchesCompleted() < 1; ++frame) {
      e.Step(1.0f / 60);
      recorder.AfterFrame();
    }
    e.SetInputSource(nullptr);
    e.scenes().onSceneLoaded = nullptr;
    ASSERT_EQ(recorder.matchesCompleted(), 1);
  }
  std::fclose(trace);
  const std::string played = ReadFile(path);
  std::remove(path.c_str());
  const std::optional<MatchRecord> record = MatchRecords::Latest();
  ASSERT_TRUE(record && record->finished);
  ASSERT_EQ(replays.lastKept(), record->id);
  std::string error;
  std::optional<MatchRecording> r = FromText(*MatchReplayStore::Load(record->id), error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->startScene, e.scenes().IndexOf("GameStart"));

  const std::string rpath = TempPath("tournament_menu_replay");
  testing::internal::CaptureStdout();
  EXPECT_EQ(frontend::headless::RunReplay(
                e, OptionsOf({"--replay", std::to_string(record->id), "--trace", rpath, "--quiet"})),
            0);
  testing::internal::GetCapturedStdout();
  const std::string replayed = ReadFile(rpath);
  std::remove(rpath.c_str());
  EXPECT_GT(replayed.size(), 1000u);
  EXPECT_EQ(replayed, played);
}

// A daily challenge is no match of the records: its last one played is kept as a replay beside
// them, under MatchReplayStore::kDailyChallenge, and plays again byte for byte, its result read
// from the store; one left by HOME is not kept.
TEST(MatchReplay, ADailyChallengeReplaysExactly) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  engine::Engine eng;
  RegisterGameScenes(eng);
  const Played p = PlayThenReplay(eng, 3, {"--challenge", "2027-01-03"},
                                  {static_cast<int>(MatchReplayStore::kDailyChallenge)});
  EXPECT_NE(p.runTrace.find("\"event\":\"challenge\""), std::string::npos);
  const std::vector<std::string> stretches = MatchStretches(p.runTrace);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_EQ(p.replayStatus[0], 0);
  EXPECT_NE(p.replayTraces[0].find("\"event\":\"delivery\""), std::string::npos);
  EXPECT_EQ(p.replayTraces[0], stretches[0]);
  // The recorded result is the store's: one run more in it and the replay says it differs.
  std::string error;
  std::optional<MatchRecording> r = FromText(*MatchReplayStore::Load(MatchReplayStore::kDailyChallenge), error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->challenge);
  r->outcome.secondTotal += 1;
  ASSERT_TRUE(MatchReplayStore::Save(MatchReplayStore::kDailyChallenge, ToText(*r)));
  testing::internal::CaptureStderr();
  EXPECT_EQ(frontend::headless::RunReplay(eng, OptionsOf({"--replay", "0", "--quiet"})), 4);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("plays the challenge differently"), std::string::npos);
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
