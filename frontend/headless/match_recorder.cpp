/*
 * Turns what the game leaves in its store and controllers into a trace, a commentary and one
 * result per match. OnSceneLoaded follows the match from page to page, while AfterFrame marks off
 * the deliveries by watching the release time. BeginDelivery takes the figures at the release and
 * EndDelivery compares them with the store's later ones to get the runs and the wicket. Ended
 * deliveries collect in matchDeliveries_, from which the over and innings summaries are added up.
 * The result builds up in pending_ until the menu is back. Finish has to come last, or a delivery
 * still in the air goes unrecorded.
 */
#include "frontend/headless/match_recorder.h"

#include <algorithm>
#include <map>

#include "engine/prefs/prefs.h"
#include "frontend/headless/json_line.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "squad/other_pages.h"

namespace frontend::headless {
namespace {

// The digit after the point counts balls and is no decimal fraction: 27 balls are 4 overs and 3
// balls, "4.3".
std::string OversText(int balls) {
  return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

// Goes by the number alone, so four runs read "FOUR" however they were made; 2, 3 and 5 take the
// default, as in "3 runs".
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

// A wicket hides both the no ball and the runs. Without one, a no ball hit for four reads "NO
// BALL, FOUR".
std::string DeliveryWords(const DeliveryRecord& d) {
  if (d.wicket != "none") return "OUT, " + d.wicket;
  std::string s = d.noBall ? "NO BALL, " : "";
  return s + RunsWords(d.runs);
}

// The engine and both files are borrowed: they must outlive the recorder, which does not close the
// files.
MatchRecorder::MatchRecorder(engine::Engine& engine, std::uint64_t seed, std::FILE* trace,
                             std::FILE* out, bool quiet)
    : engine_(engine), seed_(seed), trace_(trace), out_(out), quiet_(quiet) {}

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

// The scene name and the action word together tell where the match stands. The delivery in the air
// must be ended before anything else, because the summaries further down read matchDeliveries_ and
// would miss the last ball.
void MatchRecorder::OnSceneLoaded(int index) {
  // Leaving the match scene ends the delivery in the air; its figures are still in the store.
  if (inAir_) EndDelivery();
  const std::string& scene = engine_.scenes().NameOf(index);
  const std::string action = OtherPages::action;
  const int inning = GameData::currentInning;
  const std::string sceneLine = JsonLine()
                                    .Add("event", "scene")
                                    .Add("frame", engine_.frameCount())
                                    .AddSeconds("t", engine_.time())
                                    .Add("scene", scene)
                                    .Add("action", action)
                                    .Add("inning", inning)
                                    .str();
  // The match line comes first: the toss that set the match was decided before this load.
  if (!(scene == "GameStart" && action == "VS")) Trace(sceneLine);

  if (scene == "GameStart") {
    if (action == "VS") {
      // The toss has been decided in the menu: the match is set.
      matchStarted_ = true;
      resultShown_ = false;
      // The summaries pick deliveries by innings number alone, so those of an earlier match must
      // go or its innings 1 would be added to this one.
      matchDeliveries_.clear();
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
      // The over number comes from the last recorded delivery. The innings check keeps an innings
      // with no delivery of its own from repeating the last over of the one before.
      if (!matchDeliveries_.empty() && matchDeliveries_.back().inning == inning)
        OverSummary(inning, matchDeliveries_.back().over);
      // The end of an innings also ends an over, so both lines are written, the over first.
      if (action != "Over") InningsSummary(inning);
      if (action == "GameComplete") {
        resultShown_ = true;
        // No team means that no "VS" load has filled pending_, as when the recorder joins a match
        // already under way; the store supplies the same facts.
        if (pending_.team.empty()) {
          pending_.team = GameData::GetYourCurrentTeam();
          pending_.opponent = GameData::GetOppCurrentTeam();
          pending_.youChoose = engine::Prefs::GetString(GameData::kYouChoose);
          pending_.overs = GameData::GetCurrentOvers();
        }
        pending_.first = GameData::GetTotalScore(1);
        pending_.second = GameData::GetTotalScore(2);
        // Taken as the result page loads, to be set against the coins found on the return to the
        // menu.
        pending_.coinsBefore = GameData::GetCoins();
      }
    }
  } else if (resultShown_ && index == 1) {
    // Back in the menu: the result was claimed.
    resultShown_ = false;
    matchStarted_ = false;
    MatchResult r = pending_;
    r.coinsAfter = GameData::GetCoins();
    // A request to double counts only if the coins bear it out: with a reward of 50, going from
    // 200 to 300 is doubled, 200 to 250 is not. A reward of 0 is ruled out because 0 == 2 * 0
    // would pass.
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
    // The totals are kept by innings, not by side. If you bowled first and the totals are 40 and
    // 42, yours is 42.
    const int yours = youBatFirst ? r.first : r.second, theirs = youBatFirst ? r.second : r.first;
    Say("Result: " + r.team + " " + std::to_string(yours) + ", " + r.opponent + " " +
        std::to_string(theirs) + ": " + (r.youWin ? "YOU WIN" : r.opponent + " WIN") + ", reward " +
        std::to_string(r.reward) + (r.doubled ? " doubled" : "") + "; coins " +
        std::to_string(r.coinsBefore) + " -> " + std::to_string(r.coinsAfter));
    // Stored before the callback runs, so matchesCompleted() already counts this match there.
    results_.push_back(r);
    if (onMatchEnd) onMatchEnd(r);
  }
}

void MatchRecorder::AfterFrame() {
  if (resultShown_) {
    // The page is read again every frame while the result is up, so the last values seen before
    // the menu loads are the ones reported.
    if (OtherPages* op = OtherPages::intance.get()) {
      pending_.youWin = op->youWin;
      pending_.reward = op->expectedPrice;
      // Only ever set here, so a later change of the reward type does not lose the request; the
      // coins decide at the end.
      if (op->rewardType == "Claim2X") pending_.doubled = true;
    }
  }
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const double released = gm->releaseTime();
  // Another release time or another scene load means the old delivery is over. It is ended before
  // the next check, so a new release seen in the same frame still opens its own record. The load
  // count covers two loads that happen to share a release time.
  if (inAir_ && (engine_.scenes().loadedCount() != inAirLoad_ || released != inAirRelease_))
    EndDelivery();
  if (!inAir_ && released >= 0) BeginDelivery(*gm);
  if (inAir_) {
    // Both flags hold once seen, since the game may clear its own before the delivery ends.
    inAir_->hit = inAir_->hit || gm->isBatsManHit;
    inAir_->caughtSeen = inAir_->caughtSeen || GameManager::IsCatching;
  }
}

void MatchRecorder::Finish() {
  if (inAir_) EndDelivery();
}

// Players, over and ball are taken at the release because the store may have moved on to the next
// ball by the time this one ends.
void MatchRecorder::BeginDelivery(GameManager& gm) {
  DeliveryRecord d;
  d.inning = GameData::currentInning;
  d.batting = GameData::GetCurrentInningCountry();
  d.bowling = GameData::GetOtherInningCountry();
  d.bowler = GameData::GetCurrentBowler();
  d.striker = GameData::GetFirstStricker();
  d.nonStriker = GameData::GetSecondStricker();
  d.over = GameData::GetOversOf(d.batting);
  d.ball = GameData::GetCurrentBall();
  // EndDelivery uses this as the index of the ball's cell in the saved score data.
  d.cellIndex = GameData::GetBallsOf(d.bowler, d.bowling);
  d.totalBefore = GameData::GetTotalScore(d.inning);
  d.wicketsBefore = GameData::GetTotalWicket();
  // Counted when the delivery was prepared; nothing else moves it before the next one.
  d.totalBalls = GameData::GetTotalBall();
  d.noBall = gm.wasNoBall;
  d.released = gm.releaseTime();
  inAir_ = d;
  inAirLoad_ = engine_.scenes().loadedCount();
  inAirRelease_ = d.released;
}

// Needs a delivery in the air, as it reads inAir_ unchecked; each caller tests that first.
void MatchRecorder::EndDelivery() {
  DeliveryRecord d = *inAir_;
  inAir_.reset();
  inAirLoad_ = -1;
  inAirRelease_ = -1;
  d.frame = engine_.frameCount();
  d.t = engine_.time();
  d.total = GameData::GetTotalScore(d.inning);
  d.wickets = GameData::GetTotalWicket();
  // A total of 37 at the release and 41 now gives 4 runs, with any extras the store added
  // included.
  d.runs = d.total - d.totalBefore;
  // A catch seen in any frame of the delivery, or still going on, makes it "caught"; every other
  // fallen wicket is put down as "bowled".
  if (d.wickets > d.wicketsBefore)
    d.wicket = d.caughtSeen || GameManager::IsCatching ? "caught" : "bowled";
  if (GameSave* save = GameSave::instance.get()) {
    const auto& cells = save->currentScoreData;
    // With no such cell, or one without a value, d.cell stays empty and the over summary prints
    // "-".
    if (d.cellIndex >= 0 && d.cellIndex < static_cast<int>(cells.size()) &&
        cells[static_cast<size_t>(d.cellIndex)].val)
      d.cell = *cells[static_cast<size_t>(d.cellIndex)].val;
  }
  WriteDelivery(d);
  matchDeliveries_.push_back(d);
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
  // Overs count from 1 but the notation shows completed ones, so ball 2 of over 3 is written
  // "2.2".
  Say(std::to_string(d.over - 1) + "." + std::to_string(d.ball) + "  " + d.bowler + " to " +
      d.striker + ", " + DeliveryWords(d));
}

// Adds up the recorded deliveries of one over; the score at the end of the line is that of the
// last of them. An over with no delivery gets no line.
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
  const DeliveryRecord* any = nullptr;
  // Ends on the innings' last delivery; any of them would do, as only the batting side is taken
  // from it.
  for (const DeliveryRecord& d : matchDeliveries_)
    if (d.inning == inning) any = &d;
  const std::string batting = any ? any->batting : GameData::GetCurrentInningCountry();
  const int total = GameData::GetTotalScore(inning);
  const int wickets = GameData::GetTotalWicket();
  // Legal deliveries: the store also counts a ball that was a no ball and not bowled again.
  int balls = 0;
  for (const DeliveryRecord& d : matchDeliveries_)
    if (d.inning == inning && !d.noBall) ++balls;
  Say("Innings " + std::to_string(inning) + ": " + batting + " " + std::to_string(total) + "/" +
      std::to_string(wickets) + " (" + OversText(balls) + " overs)");

  // Batsmen in the order they came in; bowlers in the order they came on.
  std::vector<std::string> batsmen, bowlers;
  struct Figures {
    int balls = 0, noBalls = 0, runs = 0, wickets = 0;
  };
  // The map sorts by name, so the order of coming on is kept apart in `bowlers`.
  std::map<std::string, Figures> bowling;
  // Adds a name only the first time it is met, which keeps the order of appearance; empty names
  // are skipped.
  auto note = [](std::vector<std::string>& list, const std::string& name) {
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
      list.push_back(name);
  };
  for (const DeliveryRecord& d : matchDeliveries_) {
    if (d.inning != inning) continue;
    note(batsmen, d.striker);
    note(batsmen, d.nonStriker);
    note(bowlers, d.bowler);
    Figures& f = bowling[d.bowler];
    // A no ball costs its runs but does not count toward the over: seven deliveries with one no
    // ball give "1.0 overs, 1 no balls".
    if (d.noBall)
      ++f.noBalls;
    else
      ++f.balls;
    f.runs += d.runs;
    // Every wicket goes to the bowler, since a record knows only "bowled" and "caught".
    if (d.wicket != "none") ++f.wickets;
  }
  GameSave* save = GameSave::instance.get();
  for (const std::string& b : batsmen) {
    bool out = false;
    // Name and country must both match, as the two sides could share a name. With no save at hand
    // everybody reads "not out".
    if (save)
      for (const OutPlayer& o : save->outPlayer)
        if (o.playerName == b && o.country == batting) out = true;
    // The name is padded to 22 characters to line up the scores; snprintf cuts a line that would
    // overrun the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "  %-22s %4d%s", b.c_str(), GameData::GetScoreOf(b, batting),
                  out ? "" : " not out");
    Say(line);
  }
  for (const std::string& b : bowlers) {
    const Figures& f = bowling[b];
    char line[160];
    std::snprintf(line, sizeof line, "  %-22s %s overs, %d no balls, %d runs, %d wkts", b.c_str(),
                  OversText(f.balls).c_str(), f.noBalls, f.runs, f.wickets);
    Say(line);
  }
}

}  // namespace frontend::headless
