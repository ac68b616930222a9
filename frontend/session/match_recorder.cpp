#include "frontend/session/match_recorder.h"

#include <algorithm>
#include <map>

#include "engine/prefs/prefs.h"
#include "frontend/session/json_line.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/scorecard.h"
#include "squad/other_pages.h"

namespace frontend::session {
namespace {

std::string RunsWords(int runs) {
  switch (runs) {
    case 0:
      return "no run";
    case 1:
      return "1 run";
    case 4:
      return "FOUR";
    case 6:
      return "SIX";
    default:
      return std::to_string(runs) + " runs";
  }
}

}  // namespace

std::string DeliveryWords(const DeliveryRecord& d) {
  if (d.wicket != "none") return "OUT, " + d.wicket;
  std::string s = d.noBall ? "NO BALL, " : "";
  return s + RunsWords(d.runs);
}

MatchRecorder::MatchRecorder(engine::Engine& engine, std::uint64_t seed, std::FILE* trace,
                             std::FILE* out, bool quiet)
    : engine_(engine), seed_(seed), trace_(trace), out_(out), quiet_(quiet) {
  FollowNextMatch();
}

void MatchRecorder::Trace(const std::string& line) {
  if (!trace_) return;
  std::fputs(line.c_str(), trace_);
  std::fputc('\n', trace_);
}

void MatchRecorder::Say(const std::string& line) {
  if (!out_ || quiet_) return;
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
}

void MatchRecorder::OnSceneLoaded(int index) {
  // Leaving the match scene records the delivery still in play.
  TakeNewDeliveries();
  const std::string& scene = engine_.scenes().NameOf(index);
  const std::string action = OtherPages::action;
  const int inning = GameData::currentInning;
  JsonLine line;
  line.Add("event", "scene")
      .Add("frame", engine_.frameCount())
      .AddSeconds("t", engine_.time())
      .Add("scene", scene)
      .Add("action", action)
      .Add("inning", inning);
  // What the store counts as the match scene loads, for the records to be checked against (a
  // restart goes on from these).
  if (scene == "Game")
    line.Add("storeBall", GameData::GetCurrentBall())
        .Add("storeBalls", GameData::GetTotalBall())
        .Add("storeWickets", GameData::GetTotalWicket())
        .Add("storeNoBalls", GameData::GetNoBallsOf(GameData::GetCurrentBowler(),
                                                    GameData::GetOtherInningCountry()));
  const std::string sceneLine = line.str();
  // The match line comes first: the toss that set the match was decided before this load.
  if (!(scene == "GameStart" && action == "VS")) Trace(sceneLine);

  if (scene == "GameStart") {
    if (action == "VS") {
      // The toss has been decided in the menu: the match is set.
      matchStarted_ = true;
      resultShown_ = false;
      matchDeliveries_.clear();
      // The squad scene's start is about to open the match in the records.
      FollowNextMatch();
      pending_ = MatchResult{};
      pending_.team = GameData::GetYourCurrentTeam();
      pending_.opponent = GameData::GetOppCurrentTeam();
      pending_.youChoose = engine::Prefs::GetString(GameData::kYouChoose);
      pending_.overs = GameData::GetCurrentOvers();
      Trace(JsonLine()
                .Add("event", "match")
                .Add("seed", seed_)
                .Add("overs", pending_.overs)
                .Add("difficulty", GameData::GetCurrentDifficulty())
                .Add("team", pending_.team)
                .Add("opponent", pending_.opponent)
                .Add("stadium", GameData::GetCurrentStadium())
                .Add("matchType", GameData::GetMatch())
                .Add("youChoose", pending_.youChoose == "Bat" ? "Bat" : "Bowl")
                .str());
      Trace(sceneLine);
      Say("");
      Say(pending_.team + " v " + pending_.opponent + ", " + std::to_string(pending_.overs) +
          " overs, " + GameData::GetCurrentDifficultyAsString() + ", " +
          GameData::GetCurrentStadiumAsString() + "; " + pending_.team + " " +
          (pending_.youChoose == "Bat" ? "bat" : "bowl") + " first");
    } else if (action == "Over" || action == "InningComplete" || action == "GameComplete") {
      if (!matchDeliveries_.empty() && matchDeliveries_.back().inning == inning)
        OverSummary(inning, matchDeliveries_.back().over);
      if (action != "Over") InningsSummary(inning);
      if (action == "GameComplete") {
        resultShown_ = true;
        if (pending_.team.empty()) {
          pending_.team = GameData::GetYourCurrentTeam();
          pending_.opponent = GameData::GetOppCurrentTeam();
          pending_.youChoose = engine::Prefs::GetString(GameData::kYouChoose);
          pending_.overs = GameData::GetCurrentOvers();
        }
        pending_.first = GameData::GetTotalScore(1);
        pending_.second = GameData::GetTotalScore(2);
        pending_.coinsBefore = GameData::GetCoins();
      }
    }
  } else if (resultShown_ && index == 1) {
    // Back in the menu: the result was claimed.
    resultShown_ = false;
    matchStarted_ = false;
    MatchResult r = pending_;
    r.coinsAfter = GameData::GetCoins();
    r.doubled = r.doubled && r.reward > 0 && r.coinsAfter - r.coinsBefore == 2 * r.reward;
    Trace(JsonLine()
              .Add("event", "result")
              .Add("first", r.first)
              .Add("second", r.second)
              .Add("youWin", r.youWin)
              .Add("reward", r.reward)
              .Add("doubled", r.doubled)
              .Add("coinsBefore", r.coinsBefore)
              .Add("coinsAfter", r.coinsAfter)
              .str());
    const bool youBatFirst = r.youChoose == "Bat";
    const int yours = youBatFirst ? r.first : r.second, theirs = youBatFirst ? r.second : r.first;
    Say("Result: " + r.team + " " + std::to_string(yours) + ", " + r.opponent + " " +
        std::to_string(theirs) + ": " + (r.youWin ? "YOU WIN" : r.opponent + " WIN") + ", reward " +
        std::to_string(r.reward) + (r.doubled ? " doubled" : "") + "; coins " +
        std::to_string(r.coinsBefore) + " -> " + std::to_string(r.coinsAfter));
    results_.push_back(r);
    if (onMatchEnd) onMatchEnd(r);
  }
}

void MatchRecorder::AfterFrame() {
  if (resultShown_) {
    if (OtherPages* op = OtherPages::intance.get()) {
      pending_.youWin = op->youWin;
      pending_.reward = op->expectedPrice;
      if (op->rewardType == "Claim2X") pending_.doubled = true;
    }
  }
  TakeNewDeliveries();
}

void MatchRecorder::FollowNextMatch() {
  std::optional<MatchRecord> latest = MatchRecords::Latest();
  olderThan_ = latest ? latest->id : 0;
  matchId_ = 0;
  taken_ = 0;
}

void MatchRecorder::Finish() {
  TakeNewDeliveries();
}

void MatchRecorder::TakeNewDeliveries() {
  if (MatchRecords::revision() == seenRevision_) return;
  seenRevision_ = MatchRecords::revision();
  std::optional<MatchRecord> match = MatchRecords::Latest();
  if (!match) return;
  // The match followed is one opened from now on: never an older one the store holds.
  if (matchId_ == 0 && !match->finished && match->id > olderThan_) matchId_ = match->id;
  if (match->id != matchId_) return;
  for (; taken_ < match->deliveries.size(); ++taken_) {
    DeliveryRecord d;
    static_cast<DeliveryFact&>(d) = match->deliveries[taken_];
    d.frame = engine_.frameCount();
    d.t = engine_.time();
    WriteDelivery(d);
    matchDeliveries_.push_back(d);
  }
}

void MatchRecorder::WriteDelivery(const DeliveryRecord& d) {
  Trace(JsonLine()
            .Add("event", "delivery")
            .Add("frame", d.frame)
            .AddSeconds("t", d.t)
            .Add("inning", d.inning)
            .Add("batting", d.batting)
            .Add("bowling", d.bowling)
            .Add("bowler", d.bowler)
            .Add("striker", d.striker)
            .Add("nonStriker", d.nonStriker)
            .Add("over", d.over)
            .Add("ball", d.ball)
            .Add("runs", d.runs)
            .Add("cell", d.cell)
            .Add("wicket", d.wicket)
            .Add("noBall", d.noBall)
            .Add("hit", d.hit)
            .Add("total", d.total)
            .Add("wickets", d.wickets)
            .Add("totalBalls", d.totalBalls)
            .AddSeconds("released", d.released)
            .str());
  Say(std::to_string(d.over - 1) + "." + std::to_string(d.ball) + "  " + d.bowler + " to " +
      d.striker + ", " + DeliveryWords(d));
}

void MatchRecorder::OverSummary(int inning, int over) {
  int runs = 0, wickets = 0;
  std::string cells;
  const DeliveryRecord* last = nullptr;
  for (const DeliveryRecord& d : matchDeliveries_) {
    if (d.inning != inning || d.over != over) continue;
    runs += d.runs;
    if (d.wicket != "none") ++wickets;
    cells += (cells.empty() ? "" : " ") + (d.cell.empty() ? std::string("-") : d.cell);
    last = &d;
  }
  if (!last) return;
  // An over cut short by the end of the innings is summed up all the same.
  Say("  over " + std::to_string(over) + ": " + cells + "  (" + std::to_string(runs) + " runs" +
      (wickets ? ", " + std::to_string(wickets) + " wkt" : "") + ")  " + last->batting + " " +
      std::to_string(last->total) + "/" + std::to_string(last->wickets));
}

void MatchRecorder::InningsSummary(int inning) {
  std::optional<MatchRecord> match = MatchRecords::Latest();
  if (!match || match->id != matchId_) {
    Say("Innings " + std::to_string(inning) + ": " + GameData::GetCurrentInningCountry() + " " +
        std::to_string(GameData::GetTotalScore(inning)) + "/" +
        std::to_string(GameData::GetTotalWicket()) + " (no records)");
    return;
  }
  const Scorecard card = MakeScorecard(*match);
  const Scorecard::Innings& in = card.innings[static_cast<size_t>(inning == 2 ? 1 : 0)];
  Say("Innings " + std::to_string(inning) + ": " + in.batting + " " + std::to_string(in.total) +
      "/" + std::to_string(in.wickets) + " (" + OversText(in.balls) + " overs)");
  char line[200];
  for (const Scorecard::Batting& b : in.batsmen) {
    std::snprintf(line, sizeof line, "  %-22s %-34s %4d %4d %3d %3d %7s", b.name.c_str(),
                  b.howOut.c_str(), b.runs, b.balls, b.fours, b.sixes,
                  StrikeRateText(b.runs, b.balls).c_str());
    Say(line);
  }
  Say("  Extras " + std::to_string(in.extras) + " (nb " + std::to_string(in.noBalls) + ")");
  if (!in.fallOfWickets.empty()) {
    std::string fow = "  Fall of wickets:";
    for (const Scorecard::FallOfWicket& w : in.fallOfWickets)
      fow += " " + std::to_string(w.wicket) + "-" + std::to_string(w.score) + " (" + w.batsman +
             ", " + OversText(w.balls) + ")";
    Say(fow);
  }
  for (const Scorecard::Bowling& b : in.bowlers) {
    std::snprintf(line, sizeof line, "  %-22s %s overs, %d runs, %d wkts, %d no balls, econ %s",
                  b.name.c_str(), OversText(b.balls).c_str(), b.runs, b.wickets, b.noBalls,
                  EconomyText(b.runs, b.balls).c_str());
    Say(line);
  }
}

}  // namespace frontend::session
