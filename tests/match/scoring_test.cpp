// Runs and boundaries in the real scene: the computer bats against the player's deliveries, and
// every way a shot scores is checked on the deliveries where it happens.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/raw_image.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/umpire_controller.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "squad/other_pages.h"
#include "tests/match/match_fixture.h"

namespace match_test {
namespace {

constexpr float kBoundary = 69.2f;  // the rope, from centerPoint

class ScoringTest : public MatchFixture {
 protected:
  std::string umpireState() const {
    return UmpireController::instance->anim->GetCurrentStateName();
  }
};

// What one delivery showed, read every frame while it went on.
struct Shot {
  bool hit = false, wicket = false, noBall = false;
  bool bounced = false;
  int scoreAtBounce = 0;
  float distanceAtBounce = 0;
  bool autoReturn = false;  // the ball came back from beyond 70 by itself
  bool booked = false;
  int runs = 0;
  float distance = 0;
  double bookedAt = 0;
  int totalBefore = 0, totalAfter = 0, strikerRunsBefore = 0, strikerRunsAfter = 0;
  std::string striker, nonStriker, strikerAfter90, strikerAfter105;
  std::string cell;
  std::set<std::string> signals;
};

TEST_F(ScoringTest, RunsByDistanceFoursAndSixesAsTheComputerBats) {
  engine::ScopedLogCapture log;
  SquadStub::carryOn = true;
  SquadStub::newMatchAfterResult = true;
  SetUpStore(/*playerBats=*/false, 3, 50);
  LoadGame();
  Step();
  Dice dice{21};
  Shot shot;
  std::string batting;
  auto vary = [&](Plan& p, int) {
    RandomDelivery(p, dice);
    // Of middling pace, which the computer's batsman meets most often: shots, not dot balls.
    p.barLevel = dice.Range(0.55f, 0.75f);
    log.sink.Clear();
    shot = Shot{};
    batting = GameData::GetCurrentInningCountry();
    shot.striker = GameData::GetFirstStricker();
    shot.nonStriker = GameData::GetSecondStricker();
    shot.totalBefore = GameData::GetTotalScore();
    shot.strikerRunsBefore = GameData::GetScoreOf(shot.striker, batting);
  };
  auto watch = [&] {
    GameManager* g = gm();
    const double now = engine_->time();
    shot.hit |= g->isBatsManHit;
    shot.wicket |= g->isWicket;
    shot.noBall |= g->wasNoBall;
    shot.autoReturn |= g->IsInvoking("ThrowByBoundary");
    if (g->onBounceFirst && !shot.bounced && shot.hit) {
      shot.bounced = true;
      shot.scoreAtBounce = g->currentBallScore;
      shot.distanceAtBounce = g->distanceToCalculateScore;
    }
    if (g->isScoreTrigger && !shot.booked && shot.hit) {
      shot.booked = true;
      shot.bookedAt = now;
      shot.runs = g->currentBallScore;
      shot.distance = g->distanceToCalculateScore;
      shot.totalAfter = GameData::GetTotalScore();
      shot.strikerRunsAfter = GameData::GetScoreOf(shot.striker, batting);
      const auto& cells = GameSave::instance->currentScoreData;
      const size_t i = static_cast<size_t>(
          GameData::GetBallsOf(GameData::GetCurrentBowler(), GameData::GetOtherInningCountry()));
      shot.cell = i < cells.size() ? cells[i].val.value_or("") : "(no cell)";
    }
    if (shot.booked && shot.strikerAfter90.empty() && now - shot.bookedAt >= 0.9)
      shot.strikerAfter90 = GameData::GetFirstStricker();
    if (shot.booked && shot.strikerAfter105.empty() && now - shot.bookedAt >= 1.05)
      shot.strikerAfter105 = GameData::GetFirstStricker();
    shot.signals.insert(umpireState());
  };

  std::set<std::string> seen;
  // The rope's cases are built in the test below; these come in any match.
  const std::set<std::string> all = {"1", "2", "4 by return"};
  auto found = [&] {
    if (!shot.hit || shot.wicket || shot.noBall || !shot.booked) return false;
    SCOPED_TRACE(::testing::Message() << "delivery to " << shot.striker << ", booked " << shot.runs
                                      << " at " << shot.distance);
    // Every booking goes to the total and the striker, and shows in the over history.
    EXPECT_EQ(shot.totalAfter, shot.totalBefore + shot.runs);
    EXPECT_EQ(shot.strikerRunsAfter, shot.strikerRunsBefore + shot.runs);
    EXPECT_EQ(shot.cell, std::to_string(shot.runs));
    std::string kind;
    if (log.sink.Contains("Its 6 By Bounday")) {
      kind = "6 at the rope";
      EXPECT_EQ(shot.runs, 6);
      EXPECT_FALSE(shot.bounced && shot.scoreAtBounce != 6) << "it reached the rope in the air";
    } else if (shot.bounced && shot.scoreAtBounce == 6) {
      kind = "6 on the full";
      EXPECT_GE(shot.distanceAtBounce, kBoundary);
      EXPECT_EQ(shot.runs, 6);
    } else if (log.sink.Contains("Its 4 By Bounday")) {
      kind = "4 at the rope";
      EXPECT_EQ(shot.runs, 4);
    } else if (shot.autoReturn) {
      kind = "4 by return";
      EXPECT_EQ(shot.runs, 4);
      EXPECT_GE(shot.distance, 69.5f);
    } else if (shot.distance >= kBoundary) {
      // A fielder who chased it over the rope picked it up there.
      kind = "fielded beyond the rope";
      EXPECT_EQ(shot.runs, shot.bounced ? 4 : 6);
    } else {
      EXPECT_EQ(shot.runs, match_rules::RunsByDistance(shot.distance));
      kind = std::to_string(shot.runs);
    }
    if (shot.runs == 6) {
      EXPECT_TRUE(shot.signals.count("Six")) << kind;
    }
    if (shot.runs == 4) {
      EXPECT_TRUE(shot.signals.count("Four")) << kind;
    }
    // The batsmen cross one second after a two, and only after a two.
    if (!shot.strikerAfter105.empty()) {
      EXPECT_EQ(shot.strikerAfter90, shot.striker) << kind;
      EXPECT_EQ(shot.strikerAfter105, shot.runs == 2 ? shot.nonStriker : shot.striker) << kind;
    }
    if (shot.runs == 2) {
      EXPECT_FALSE(shot.strikerAfter105.empty()) << "the two ended too soon";
    }
    seen.insert(kind);
    return std::includes(seen.begin(), seen.end(), all.begin(), all.end());
  };
  EXPECT_TRUE(PlayUntil(Plan{}, found, 900, vary, watch));
  for (const std::string& kind : all) EXPECT_TRUE(seen.count(kind)) << kind;
}

// The rope's cases built from a hit: the computer's shot is taken over in the frame it connects
// and the ball set near the rope, so the rule alone decides. 69.2 is the rope from the centre;
// its inner face stands at 69.75, 0.2 high.
TEST_F(ScoringTest, AtTheRopeABallInTheAirIsSixOnTheFullSixAndAfterABounceFour) {
  struct Case {
    const char* name;
    float from, height;   // where the ball is set: distance from the centre and height
    float out, up;        // its speed outward and upward
    int runs;
    const char* signal;
    const char* ropeLine;  // what the game logs when the ball meets the rope, "" for never
  };
  const Case cases[] = {
      // Low and fast at the rope: it meets the rope in the air.
      {"in the air at the rope", kBoundary - 1.5f, 0.12f, 22, 1, 6, "Six", "Its 6 By Bounday"},
      // Over the rope (its outer face is 0.85 past 69.2) and down two units past it, short of
      // the 3 that a wrongly measured full would need.
      {"on the full two units past the rope", kBoundary + 1.5f, 1.2f, 2, -6, 6, "Six", ""},
      // Pitching three units inside and running on to the rope.
      {"bounced, then at the rope", kBoundary - 3, 0.3f, 14, -3, 4, "Four", "Its 4 By Bounday"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::ScopedLogCapture log;
    SquadStub::carryOn = true;
    SetUpStore(/*playerBats=*/false, 3, 20);
    LoadGame();
    Step();
    Dice dice{5};
    bool set = false, booked = false;
    int runs = -1;
    std::set<std::string> signals;
    std::string cell;
    auto vary = [&](Plan& p, int) {
      RandomDelivery(p, dice);
      p.barLevel = dice.Range(0.55f, 0.75f);  // of middling pace: the computer meets most
    };
    auto watch = [&] {
      GameManager* g = gm();
      if (g->isBatsManHit && !set) {
        set = true;
        // Out toward the long-off rope, the side the batsman's shots reach least.
        const engine::Vec3 u = engine::Vec3{-1, 0, -1}.Normalized();
        g->ball->node()->SetPosition(u * c.from + engine::Vec3{0, c.height, 0});
        g->ballRigid->velocity = u * c.out + engine::Vec3{0, c.up, 0};
      }
      if (set) signals.insert(umpireState());
      if (set && g->isScoreTrigger && !booked) {
        booked = true;
        runs = g->currentBallScore;
        const auto& cells = GameSave::instance->currentScoreData;
        const size_t i = static_cast<size_t>(GameData::GetBallsOf(
            GameData::GetCurrentBowler(), GameData::GetOtherInningCountry()));
        cell = i < cells.size() ? cells[i].val.value_or("") : "(no cell)";
      }
    };
    ASSERT_TRUE(PlayUntil(Plan{}, [&] { return set; }, 20, vary, watch)) << "no shot connected";
    StepUntil([&] { return booked || gm() == nullptr; }, 1);
    ASSERT_TRUE(booked);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(cell, std::to_string(c.runs));
    EXPECT_TRUE(signals.count(c.signal)) << "the umpire's signal";
    if (*c.ropeLine) {
      EXPECT_TRUE(log.sink.Contains(c.ropeLine));
    } else {
      EXPECT_FALSE(log.sink.Contains("By Bounday")) << "it never touched the rope";
    }
  }
}

TEST_F(ScoringTest, OverHistoryRedrawsTheOverAndEndsItWhenTheCellsRunOut) {
  SetUpStore(/*playerBats=*/true);
  GameData::SetBallsOf(bowler_, GameData::GetOtherInningCountry(), 3);
  GameData::SetCurrentBall(2);
  LoadGame();
  auto& cells = GameSave::instance->currentScoreData;
  cells[1].val = "NB";
  cells[2].val = "4";
  cells[3].val = "Out";
  Step();
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(gm()->scoreImage[1]->texture, gm()->scoreSymbol[8]);
  EXPECT_EQ(gm()->scoreImage[2]->texture, gm()->scoreSymbol[4]);
  EXPECT_EQ(gm()->scoreImage[3]->texture, gm()->scoreSymbol[7]);
  EXPECT_TRUE(gm()->scoreImage[3]->enabled);
  EXPECT_FALSE(gm()->scoreImage[4]->enabled) << "the delivery in progress is not drawn yet";

  // The twelfth delivery of one bowler in the over has no cell: the over ends when it is written,
  // and it counts as an over, so the last one ends the innings.
  struct Case {
    int over, inning, noBalls, ballBefore;  // ballBefore: legal balls bowled before it
    const char* action;
    int oversAfter;
  };
  for (const Case c : {Case{1, 1, 8, 2, "Over", 2}, Case{2, 1, 6, 5, "InningComplete", 2},
                       Case{2, 2, 8, 2, "GameComplete", 2}}) {
    SCOPED_TRACE(c.action);
    TearDown();
    SetUp();
    engine::ScopedLogCapture log;
    SetUpStore(/*playerBats=*/c.inning == 1, 1, 2, true, c.inning);  // the computer bowls
    const std::string batting = GameData::GetCurrentInningCountry();
    GameData::SetOversOf(batting, c.over - 1);
    GameData::SetBallsOf(bowler_, GameData::GetOtherInningCountry(), 11);
    GameData::SetNoBallsOf(bowler_, GameData::GetOtherInningCountry(), c.noBalls);
    GameData::SetCurrentBall(c.ballBefore);
    LoadGame();
    Step();
    ASSERT_TRUE(StepUntil([&] { return activeScene() == "GameStart"; }, 40));
    EXPECT_EQ(OtherPages::action, c.action);
    EXPECT_EQ(GameData::GetOversOf(batting), c.oversAfter);
    EXPECT_TRUE(log.sink.Contains("Lots Of Ball Throws"));
    if (c.oversAfter > c.over) {
      EXPECT_EQ(GameData::GetCurrentBowler(), "") << "taken off";
    }
  }
}

}  // namespace
}  // namespace match_test
