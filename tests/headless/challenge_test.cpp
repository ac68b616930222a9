// `cricket --headless --challenge DATE`: the day's challenge starts in the situation its page
// states (read from the store as the match scene loads to bowl the first delivery), plays on
// to a result that follows the totals, and replays byte for byte.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/roster/roster.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "match_state/daily_challenge.h"
#include "match_state/game_data.h"
#include "tests/headless/headless_fixture.h"

namespace headless_test {
namespace {

// The match figures as the store holds them when the match scene first loads. The numbers start at
// -1, which no score or count can be, so a field left unread fails its comparison.
struct StoreAtFirstBall {
  int target = -1, score = -1, wickets = -1, balls = -1, over = -1, inning = -1;
  std::string team, opponent, youChoose;
  int overs = -1, difficulty = -1;
};

// `store` stays empty if the match scene never loads, so a test must check it before reading
// through it.
struct ChallengeRun {
  RunOutcome run;
  std::string printed;
  std::optional<StoreAtFirstBall> store;
};

// The trace path depends on the date alone, so runs of one day share it. That works because each
// run has its trace in `out.run` and its file removed before the next begins.
ChallengeRun PlayChallenge(const std::string& date, const std::vector<std::string>& extra = {}) {
  const std::string path = TempPath("challenge_" + date);
  std::vector<std::string> args = {"--challenge", date, "--trace", path, "--quiet"};
  args.insert(args.end(), extra.begin(), extra.end());
  ChallengeRun out;
  // The scene callback keeps references to `out` and the engine, and fires only while RunHeadless
  // is still running, when both are alive.
  auto setup = [&out](engine::Engine& e) {
    e.scenes().onSceneLoaded = [&out, &e](int index) {
      // Only the first load of the match scene is recorded; by a later one the score would have
      // moved on from the starting situation.
      if (out.store || e.scenes().NameOf(index) != "Game") return;
      StoreAtFirstBall s;
      s.inning = GameData::currentInning;
      // One more than the first innings total: 40 made first gives a target of 41.
      s.target = GameData::GetTotalScore(1) + 1;
      s.score = GameData::GetTotalScore(2);
      s.wickets = engine::Prefs::GetInt(GameData::TotalWicketKey(2));
      s.balls = engine::Prefs::GetInt(GameData::TotalBallKey(2));
      s.over = GameData::GetOversOf(GameData::GetCurrentInningCountry());
      s.team = GameData::GetYourCurrentTeam();
      s.opponent = GameData::GetOppCurrentTeam();
      s.youChoose = engine::Prefs::GetString(GameData::kYouChoose);
      s.overs = GameData::GetCurrentOvers();
      s.difficulty = GameData::GetCurrentDifficulty();
      out.store = s;
    };
  };
  testing::internal::CaptureStdout();
  out.run = RunHeadless(args, setup);
  out.printed = testing::internal::GetCapturedStdout();
  std::remove(path.c_str());
  return out;
}

std::vector<std::string> RosterTeams() {
  std::vector<std::string> teams;
  for (const CountryDetail& c : content::MakeRoster().countryAndPlayer) teams.push_back(c.countryName);
  return teams;
}

TEST(HeadlessChallenge, StartsInItsSituationAndEndsByTheTotals) {
  // Each date sets one of these, by which side bats, so the check after the loop fails if the
  // dates stop covering both a chase and a defence.
  bool chased = false, defended = false;
  for (const char* date : {"2027-01-03", "2027-01-04", "2027-02-14", "2027-06-30"}) {
    SCOPED_TRACE(date);
    // Drawn here apart from the run, which is given only the date, so the two must agree field by
    // field.
    const daily_challenge::Situation s = daily_challenge::Draw(date, RosterTeams());
    ChallengeRun c = PlayChallenge(date);
    ASSERT_EQ(c.run.status, 0);
    ASSERT_TRUE(c.store.has_value()) << "the match scene never loaded";
    const StoreAtFirstBall& at = *c.store;
    EXPECT_EQ(at.inning, 2);
    EXPECT_EQ(at.target, s.target());
    EXPECT_EQ(at.score, s.score);
    EXPECT_EQ(at.wickets, s.wicketsDown);
    EXPECT_EQ(at.balls, s.ballsBowled());
    EXPECT_EQ(at.over, s.overNumber());
    EXPECT_EQ(at.team, s.team);
    EXPECT_EQ(at.opponent, s.opponent);
    // The choice is about the first innings and play starts in the second, so the side that bats
    // now is the one that chose to bowl.
    EXPECT_EQ(at.youChoose, s.youBat ? "Bowl" : "Bat");
    EXPECT_EQ(at.overs, s.overs);
    EXPECT_EQ(at.difficulty, s.difficulty);

    // The first delivery is the first ball of that over, on top of that score.
    const TraceEvent* first = nullptr;
    const TraceEvent* result = nullptr;
    int deliveries = 0;
    for (const TraceEvent& e : c.run.trace) {
      if (e["event"] == "delivery") {
        if (!first) first = &e;
        ++deliveries;
        EXPECT_EQ(e.Int("inning"), 2);
        EXPECT_LE(e.Int("totalBalls"), s.overs * 6);
      }
      if (e["event"] == "result") result = &e;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Int("over"), s.overNumber());
    EXPECT_EQ(first->Int("ball"), 1);
    EXPECT_EQ(first->Int("totalBalls"), s.ballsBowled() + 1);
    // A delivery's totals already include that ball, so its own runs, and below its own wicket,
    // are taken off: 34 after a four means it began at 30.
    EXPECT_EQ(first->Int("total") - first->Int("runs"), s.score);
    EXPECT_EQ(first->Int("wickets") - (first->f.at("wicket") == "none" ? 0 : 1), s.wicketsDown);
    EXPECT_EQ((*first)["batting"], s.youBat ? s.team : s.opponent);

    // The chase stops at the target, the tenth wicket or the last ball; equal totals go to you.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Int("first"), s.firstTotal);
    const int second = result->Int("second");
    // With 50 to beat, a side level on 50 is still batting and a six takes it to 56, hence a
    // margin of up to 6.
    EXPECT_LE(second - s.firstTotal, 6) << "the chase went on past the target";
    const bool youWin = s.youBat ? second >= s.firstTotal : second <= s.firstTotal;
    EXPECT_EQ(result->Bool("youWin"), youWin);
    EXPECT_NE(c.printed.find(std::string("challenge ") + date + ": " + (youWin ? "WON" : "LOST")),
              std::string::npos)
        << c.printed;
    EXPECT_GT(deliveries, 0);
    // A no ball is a delivery that uses up no legal ball, so the cap is loose: 12 balls left allow
    // 36 deliveries.
    EXPECT_LE(deliveries, s.ballsLeft * 3);
    (s.youBat ? chased : defended) = true;
  }
  EXPECT_TRUE(chased && defended) << "pick dates that give both kinds of day";
}

TEST(HeadlessChallenge, ReplaysExactlyFromItsDay) {
  const ChallengeRun a = PlayChallenge("2027-01-03");
  const ChallengeRun b = PlayChallenge("2027-01-03");
  ASSERT_EQ(a.run.status, 0);
  // Two empty traces would also be equal, so the trace must have real length before the comparison
  // means anything.
  ASSERT_GT(a.run.traceText.size(), 1000u);
  EXPECT_EQ(a.run.traceText, b.run.traceText);
  // Another seed plays your side another way from the same situation.
  const ChallengeRun other = PlayChallenge("2027-01-03", {"--seed", "5"});
  EXPECT_NE(a.run.traceText, other.run.traceText);
  // Joins the situation's fields into one string to compare, or gives an empty one if the trace
  // has no challenge event.
  auto challengeLine = [](const RunOutcome& r) {
    for (const TraceEvent& e : r.trace)
      if (e["event"] == "challenge") return e["date"] + e["target"] + "/" + e["score"] + "/" +
                                            e["wickets"] + "/" + e["balls"] + e["team"];
    return std::string();
  };
  // Without this, two runs that both lacked the event would pass the next check as equal.
  EXPECT_FALSE(challengeLine(a.run).empty());
  EXPECT_EQ(challengeLine(a.run), challengeLine(other.run));
}

}  // namespace
}  // namespace headless_test
