// A seeded two-over match played through the scenes: its scorecard, built from the game's own
// match records, adds up to the match the store kept and agrees ball by ball with the trace
// and with the terminal's innings lines.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/scorecard.h"
#include "tests/headless/headless_fixture.h"
#include "tests/headless/trace_rules.h"

namespace headless_test {
namespace {

struct Seeded {
  const char* seed;
  const char* difficulty;
  bool restarts = false;  // the pause page's RESTART is pressed now and then
};
void PrintTo(const Seeded& s, std::ostream* os) {
  *os << "seed " << s.seed << " " << s.difficulty << (s.restarts ? " with restarts" : "");
}

// Presses RESTART on the pause page (as its button does) in every umpire's signal of a no ball,
// and in turn, one load in four each, a second after a release or while the force bar runs.
// Once a load at most, so that a restarted load plays on.
class Restarter : public engine::Behaviour {
 public:
  static inline int restarts = 0, inNoBallSignal = 0;
  void Update() override {
    GameManager* gm = GameManager::instance.get();
    const int load = engine().scenes().loadedCount();
    if (!gm || load == doneLoad_) return;
    const double now = engine().time();
    const bool signal = gm->wasNoBall && gm->releaseTime() < 0 && !gm->startThrow &&
                        !gm->startForceBar;
    const bool inFlight = load % 4 == 1 && gm->releaseTime() >= 0 && now - gm->releaseTime() > 1;
    const bool barRuns = load % 4 == 2 && gm->startForceBar && gm->forceBar_Fill &&
                         gm->forceBar_Fill->fillAmount > 0.3f;
    if (!signal && !inFlight && !barRuns) return;
    doneLoad_ = load;
    ++restarts;
    if (signal) ++inNoBallSignal;
    gm->OnPauseClick();
    gm->OnRestart();
  }

 private:
  int doneLoad_ = -1;
};

class HeadlessScorecard : public ::testing::TestWithParam<Seeded> {};

TEST_P(HeadlessScorecard, AddsUpToTheMatchAndAgreesWithTheTrace) {
  const std::string path = TempPath(std::string("card_") + GetParam().seed);
  Restarter::restarts = Restarter::inNoBallSignal = 0;
  const auto restarter = [](engine::Engine& e) {
    engine::Node* n = e.CreateNode("Restarter");
    n->AddComponent<Restarter>();
    e.KeepAcrossLoads(n);
  };
  testing::internal::CaptureStdout();
  RunOutcome r = RunHeadless({"--seed", GetParam().seed, "--difficulty", GetParam().difficulty,
                              "--overs", "2", "--trace", path},
                             GetParam().restarts ? restarter : std::function<void(engine::Engine&)>{});
  const std::string terminal = testing::internal::GetCapturedStdout();
  std::remove(path.c_str());
  ASSERT_EQ(r.status, 0);
  // The rules hold ball by ball, and a restart goes on from the records' counts.
  EXPECT_EQ(CheckTrace(r.trace), std::vector<std::string>{});
  if (GetParam().restarts) {
    EXPECT_GT(Restarter::restarts, Restarter::inNoBallSignal);
    EXPECT_GT(Restarter::inNoBallSignal, 0);
  }
  const std::optional<MatchRecord> match = MatchRecords::Latest();
  ASSERT_TRUE(match);
  ASSERT_TRUE(match->finished);
  const Scorecard card = MakeScorecard(*match);

  int dismissalsSeen = 0, noBallsSeen = 0;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("innings " + std::to_string(i + 1));
    const Scorecard::Innings& in = card.innings[static_cast<size_t>(i)];
    // The store's own figures of the innings.
    EXPECT_EQ(in.total, GameData::GetTotalScore(i + 1));
    EXPECT_EQ(in.wickets, engine::Prefs::GetInt(GameData::TotalWicketKey(i + 1)));
    EXPECT_EQ(in.total, i == 0 ? match->firstTotal : match->secondTotal);
    // The first innings ends with its last ball bowled: the store counted every one once.
    if (i == 0) { EXPECT_EQ(in.balls, engine::Prefs::GetInt(GameData::TotalBallKey(1))); }

    // The card adds up.
    int batRuns = 0, faced = 0, out = 0, bowlRuns = 0, bowlWickets = 0, bowlBalls = 0;
    for (const Scorecard::Batting& b : in.batsmen) {
      batRuns += b.runs;
      faced += b.balls;
      if (b.out) ++out;
      EXPECT_EQ(b.runs, GameData::GetScoreOf(b.name, in.batting)) << b.name;
      EXPECT_EQ(b.howOut == "not out", !b.out) << b.name;
      if (b.out) { EXPECT_NE(b.howOut.find("b " + b.bowler), std::string::npos) << b.howOut; }
      if (b.out && b.howOut[0] == 'c') { EXPECT_FALSE(b.fielder.empty()) << b.howOut; }
    }
    for (const Scorecard::Bowling& b : in.bowlers) {
      bowlRuns += b.runs;
      bowlWickets += b.wickets;
      bowlBalls += b.balls;
    }
    EXPECT_EQ(batRuns + in.extras, in.total);
    EXPECT_EQ(bowlRuns, in.total);
    EXPECT_EQ(faced, in.balls);
    EXPECT_EQ(bowlBalls, in.balls);
    EXPECT_EQ(out, in.wickets);
    EXPECT_EQ(bowlWickets, in.wickets);
    ASSERT_EQ(static_cast<int>(in.fallOfWickets.size()), in.wickets);
    for (size_t k = 1; k < in.fallOfWickets.size(); ++k) {
      EXPECT_GE(in.fallOfWickets[k].score, in.fallOfWickets[k - 1].score);
      EXPECT_GT(in.fallOfWickets[k].balls, in.fallOfWickets[k - 1].balls);
    }
    dismissalsSeen += in.wickets;
    noBallsSeen += in.noBalls;

    // Ball by ball with the trace.
    std::map<std::string, int> runs, balls, conceded, bowled, noBalls;
    int legal = 0, wickets = 0, total = 0;
    for (const TraceEvent& e : r.trace) {
      if (e["event"] != "delivery" || e.Int("inning") != i + 1) continue;
      runs[e["striker"]] += e.Int("runs");
      conceded[e["bowler"]] += e.Int("runs");
      (e.Bool("noBall") ? noBalls[e["bowler"]] : bowled[e["bowler"]]) += 1;
      if (!e.Bool("noBall")) {
        ++balls[e["striker"]];
        ++legal;
      }
      if (e["wicket"] != "none") ++wickets;
      total = e.Int("total");
    }
    EXPECT_EQ(total, in.total);
    EXPECT_EQ(legal, in.balls);
    EXPECT_EQ(wickets, in.wickets);
    for (const Scorecard::Batting& b : in.batsmen) {
      EXPECT_EQ(b.runs, runs[b.name]) << b.name;
      EXPECT_EQ(b.balls, balls[b.name]) << b.name;
    }
    for (const Scorecard::Bowling& b : in.bowlers) {
      EXPECT_EQ(b.runs, conceded[b.name]) << b.name;
      EXPECT_EQ(b.balls, bowled[b.name]) << b.name;
      EXPECT_EQ(b.noBalls, noBalls[b.name]) << b.name;
    }
    // And with the terminal's scorecard.
    const std::string line = "Innings " + std::to_string(i + 1) + ": " + in.batting + " " +
                             std::to_string(in.total) + "/" + std::to_string(in.wickets) + " (" +
                             OversText(in.balls) + " overs)";
    EXPECT_NE(terminal.find(line), std::string::npos) << line << "\n" << terminal;
  }
  // The seeds are chosen so that the sums above meet wickets (and, hard, no balls).
  EXPECT_GT(dismissalsSeen, 0);
  // (Every no ball of the restarted run is restarted in its signal, and so bowled as a ball.)
  if (std::string(GetParam().difficulty) == "hard" && !GetParam().restarts) {
    EXPECT_GT(noBallsSeen, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeadlessScorecard,
                         ::testing::Values(Seeded{"7", "medium"}, Seeded{"12", "hard"},
                                           Seeded{"12", "hard", true}),
                         [](const ::testing::TestParamInfo<Seeded>& info) {
                           return std::string("Seed") + info.param.seed + info.param.difficulty +
                                  (info.param.restarts ? "Restarted" : "");
                         });

}  // namespace
}  // namespace headless_test
