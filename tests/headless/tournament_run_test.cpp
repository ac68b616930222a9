// A whole tournament played headless: the same seed gives the same table, bracket and champion;
// a run killed in the middle of a round and started again on the same file finishes it with no
// match lost and none played twice.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "content/roster/roster.h"
#include "content/scenes/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "frontend/headless/tournament_run.h"
#include "frontend/session/options.h"
#include "frontend/session/tournament_match.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/tournament_store.h"
#include "menu/menu.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

const std::vector<std::string> kArgs = {"--headless", "--tournament", "--team",  "Pakistan",
                                        "--overs",    "2",            "--seed",  "21",
                                        "--difficulty", "hard"};

frontend::Options OptionsWith(const std::string& trace) {
  std::vector<std::string> args = kArgs;
  if (!trace.empty()) args.insert(args.end(), {"--trace", trace});
  frontend::ParseResult parsed = frontend::ParseOptions(args);
  EXPECT_EQ(parsed.error, "");
  return parsed.options;
}

// The run's printed lines from the first table on: the tables, the bracket, the champion.
std::string Ending(const std::string& out) {
  const size_t at = out.find("Group A ");
  return at == std::string::npos ? "" : out.substr(at);
}

std::string PlayWhole(std::unique_ptr<engine::PrefsBackend> store, const std::string& trace = "") {
  engine::Prefs::Use(std::move(store));
  testing::internal::CaptureStdout();
  const int status = frontend::headless::RunTournament(OptionsWith(trace), 21);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << out;
  engine::Prefs::Use(nullptr);
  return out;
}

int CountOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// One seed played twice, once straight through and once killed in the middle of a round and
// resumed on its file: the same table, bracket and champion, no match lost, none played twice.
// (One test for both: each tournament costs a minute under the sanitizers.)
TEST(HeadlessTournament, TheSameSeedTwiceAndAKillMidRoundLosesNoMatchAndPlaysNoneTwice) {
  const std::string straight = PlayWhole(engine::MakeMemoryPrefs());
  ASSERT_NE(Ending(straight).find("Champion: "), std::string::npos) << straight;
  for (int n = 1; n <= kTournamentFixtures; ++n)
    EXPECT_NE(straight.find("match " + std::to_string(n) + "/23,"), std::string::npos) << n;
  // Real scores: no group match ends 0 v 0.
  EXPECT_EQ(straight.find(" 0/0 (2.0), "), std::string::npos);

  std::string pattern = (std::filesystem::temp_directory_path() / "tournament-kill-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path dir = pattern;
  const std::string file = (dir / "prefs.db").string();
  const std::string killedTrace = (dir / "killed.jsonl").string();
  const std::string resumedTrace = (dir / "resumed.jsonl").string();

  // The first run, in a process of its own, killed while the seventh match (round 2 of 5) plays.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    engine::Prefs::Use(engine::OpenSqlitePrefs(file));
    frontend::headless::RunTournament(OptionsWith(killedTrace), 21);
    _exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(8);
  bool seventhStarted = false;
  while (!seventhStarted && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string t = ReadFile(killedTrace);
    seventhStarted = CountOf(t, "\"event\":\"fixtureResult\"") == 6 &&
                     CountOf(t, "\"event\":\"fixture\",") == 7;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(child, SIGKILL);
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  ASSERT_TRUE(seventhStarted) << "the first run never reached its seventh match";
  ASSERT_TRUE(WIFSIGNALED(wstatus)) << "the first run ended before it was killed";

  engine::Prefs::Use(engine::OpenSqlitePrefs(file));
  const std::optional<Tournament> cut = TournamentStore::Load();
  ASSERT_TRUE(cut);
  const int before = NextFixture(*cut).value_or(-1);
  EXPECT_EQ(before, 6) << "the match under way when killed is not kept";
  engine::Prefs::Use(nullptr);

  const std::string resumed =
      PlayWhole(engine::OpenSqlitePrefs(file), resumedTrace);
  EXPECT_NE(resumed.find("resuming the tournament of Pakistan, 2 overs, at match 7 of 23"),
            std::string::npos)
      << resumed;
  // The resumed run plays the fixtures from the one cut short on, each once.
  const std::string trace = ReadFile(resumedTrace);
  EXPECT_EQ(CountOf(trace, "\"event\":\"fixtureResult\""), kTournamentFixtures - before);
  for (int n = 0; n < kTournamentFixtures; ++n)
    EXPECT_EQ(CountOf(trace, "\"event\":\"fixture\",\"number\":" + std::to_string(n) + ","),
              n >= before ? 1 : 0)
        << n;

  engine::Prefs::Use(engine::OpenSqlitePrefs(file));
  const std::optional<Tournament> done = TournamentStore::Load();
  ASSERT_TRUE(done);
  EXPECT_TRUE(Finished(*done));
  for (int n = 0; n < before; ++n)
    EXPECT_EQ(ResultLine(done->fixtures[static_cast<size_t>(n)], 2),
              ResultLine(cut->fixtures[static_cast<size_t>(n)], 2));
  // The player's matches reached the records once each: the one cut short left no line.
  std::set<long long> ids;
  int yours = 0;
  for (const TournamentFixture& f : done->fixtures)
    if (done->Involves(f)) {
      ++yours;
      ids.insert(f.recordId);
    }
  EXPECT_EQ(static_cast<int>(ids.size()), yours);
  EXPECT_EQ(ids.count(0), 0u);
  EXPECT_EQ(static_cast<int>(MatchRecords::Recent(100).size()), yours);
  engine::Prefs::Use(nullptr);

  // The same table, bracket and champion as the run never cut short.
  EXPECT_EQ(Ending(resumed), Ending(straight));
  // And every result the same, the ones before the kill and the ones after.
  for (int n = 1; n <= kTournamentFixtures; ++n) {
    const std::string tag = "match " + std::to_string(n) + "/23,";
    const size_t at = straight.find(tag);
    const size_t end = straight.find('\n', at);
    if (n > before) {
      EXPECT_NE(resumed.find(straight.substr(at, end - at)), std::string::npos) << tag;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The window's menu waits while another sides' match is played aside: it finds its controller,
// its store and its random sequence as it left them.
TEST(HeadlessTournament, AMatchPlayedAsideLeavesTheRunningMenuAsItWas) {
  content::ResetSessionState();
  engine::Prefs::Use(engine::MakeMemoryPrefs());
  GameData::SetCoins(777);
  engine::Engine eng;
  RegisterGameScenes(eng);
  eng.LoadSceneNow(1);
  for (int i = 0; i < 120; ++i) eng.Step(1.0f / 60);
  Menu* menu = Menu::instance.get();
  ASSERT_NE(menu, nullptr);
  const std::string team = GameData::GetYourCurrentTeam();
  const auto random = engine::Random::GetState();

  std::vector<std::string> teams;
  for (const CountryDetail& c : content::MakeRoster().countryAndPlayer) teams.push_back(c.countryName);
  Tournament t = NewTournament("India", 2, 2, 4, teams);
  int other = 0;
  while (t.Involves(t.fixtures[static_cast<size_t>(other)])) ++other;
  ASSERT_TRUE(frontend::session::PlayFixture(t, other, nullptr));
  EXPECT_TRUE(t.fixtures[static_cast<size_t>(other)].played);
  EXPECT_GT(t.fixtures[static_cast<size_t>(other)].first.balls, 0);

  EXPECT_EQ(&engine::Engine::Current(), &eng);
  EXPECT_EQ(Menu::instance.get(), menu);
  EXPECT_EQ(GameData::GetCoins(), 777);
  EXPECT_EQ(GameData::GetYourCurrentTeam(), team);
  EXPECT_TRUE(MatchRecords::Recent(10).empty());
  EXPECT_EQ(engine::Random::GetState().state, random.state);
  for (int i = 0; i < 120; ++i) eng.Step(1.0f / 60);
  EXPECT_EQ(Menu::instance.get(), menu);
  engine::Prefs::Use(nullptr);
}

}  // namespace
}  // namespace headless_test
