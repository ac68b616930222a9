#include "tests/headless/trace_rules.h"

#include <array>
#include <set>
#include <sstream>

namespace headless_test {
namespace {

constexpr std::array<int, 4> kRewardBase{0, 250, 500, 1000};  // by stadium number
// The over history has a cell for eleven deliveries; the next one ends the over without a cell.
constexpr int kBoardCells = 11;

struct Innings {
  std::string batting;
  int total = 0, wickets = 0;
  int legal = 0;  // legal deliveries
  int balls = 0;  // the store's count: each ball number once, a no ball's included
  bool lastWasNoBall = false;
  int over = 1, ball = 1;    // where the next delivery must fall
  int deliveriesInOver = 0;  // also no balls
  int legalInOver = 0;
  int noBallsInOver = 0;
  bool ended = false;
  std::set<std::string> dismissed;
};

class Checker {
 public:
  std::vector<std::string> errors;
  TraceSummary s;

  void Run(const std::vector<TraceEvent>& trace) {
    for (size_t i = 0; i < trace.size(); ++i) {
      at_ = i + 1;
      const TraceEvent& e = trace[i];
      const std::string& ev = e["event"];
      if (ev == "match")
        Match(e);
      else if (ev == "scene")
        Scene(e);
      else if (ev == "delivery")
        Delivery(e);
      else if (ev == "result")
        Result(e);
      else
        Fail("unknown event '" + ev + "'");
    }
    if (inMatch_) Fail("the trace ends inside a match");
  }

 private:
  void Fail(const std::string& why) {
    std::ostringstream o;
    o << "line " << at_ << " (match " << s.matches << "): " << why;
    errors.push_back(o.str());
  }

  void Match(const TraceEvent& e) {
    if (inMatch_) Fail("a match starts before the last one ended");
    inMatch_ = true;
    ++s.matches;
    overs_ = e.Int("overs");
    stadium_ = e.Int("stadium");
    team_ = e["team"];
    opponent_ = e["opponent"];
    youBatFirst_ = e["youChoose"] == "Bat";
    if (e["youChoose"] != "Bat" && e["youChoose"] != "Bowl")
      Fail("youChoose is '" + e["youChoose"] + "'");
    if (team_ == opponent_) Fail("both sides are " + team_);
    s.difficulties.push_back(e.Int("difficulty"));
    s.stadiums.push_back(stadium_);
    s.matchTypes.push_back(e.Int("matchType"));
    s.youChoose.push_back(e["youChoose"]);
    inn_ = {};
    inn_[0].batting = youBatFirst_ ? team_ : opponent_;
    inn_[1].batting = youBatFirst_ ? opponent_ : team_;
    inning_ = 1;
    gameComplete_ = false;
  }

  // Whether innings i (0 or 1) has reached an end the rules give it.
  bool InningsOver(int i) const {
    const Innings& in = inn_[static_cast<size_t>(i)];
    if (in.legal >= 6 * overs_ || in.over > overs_ || in.wickets >= 10) return true;
    return i == 1 && in.total > inn_[0].total;
  }

  // An over ends after six legal balls, or when the board has no cell left for it.
  static bool OverDone(const Innings& in) {
    return in.legalInOver == 6 || in.deliveriesInOver >= kBoardCells;
  }
  // The innings' overs are used up, the last of them perhaps ended by the board.
  bool InningsEnds(int i) const {
    const Innings& in = inn_[static_cast<size_t>(i)];
    return InningsOver(i) || (in.over == overs_ && OverDone(in));
  }

  void Scene(const TraceEvent& e) {
    const bool restart = lastScene_ == "Game" && e["scene"] == "Game";
    lastScene_ = e["scene"];
    if (!inMatch_) return;
    if (restart) Restart(e);
    const std::string& action = e["action"];
    // A wicket ends its stretch of play: the next load is the squad scene's, with the batsman out.
    if (wicketPending_) {
      wicketPending_ = false;
      if (e["scene"] != "GameStart" ||
          (action != "Out" && action != "InningComplete" && action != "GameComplete"))
        Fail("the " + e["scene"] + " scene loads with '" + action + "' after a wicket");
    }
    if (e["scene"] != "GameStart") return;
    Innings& in = inn_[static_cast<size_t>(inning_ - 1)];
    if (action == "Over") {
      if (!OverDone(in))
        Fail("over " + std::to_string(in.over) + " ended after " + std::to_string(in.legalInOver) +
             " legal balls");
      ++in.over;
      in.ball = 1;
      in.legalInOver = in.deliveriesInOver = in.noBallsInOver = 0;
      if (InningsOver(inning_ - 1) && !(inning_ == 2 && in.total > inn_[0].total))
        Fail("the innings goes on after its end");
    } else if (action == "InningComplete") {
      if (inning_ != 1) Fail("InningComplete in innings " + std::to_string(inning_));
      if (!InningsEnds(0)) Fail("innings 1 ended early at " + Score(in));
      in.ended = true;
      inning_ = 2;
    } else if (action == "GameComplete") {
      if (inning_ != 2) Fail("GameComplete in innings " + std::to_string(inning_));
      if (!InningsEnds(1)) Fail("innings 2 ended early at " + Score(in));
      in.ended = true;
      gameComplete_ = true;
    } else if (action == "Out") {
      if (in.wickets >= 10) Fail("a new batsman after the tenth wicket");
    }
  }

  // A restart goes on from the store's counts: they must be the records'. The ball that was
  // prepared and not bowled is given back, so the store stands at the last ball bowled (a no
  // ball's number is bowled again, and counted once).
  void Restart(const TraceEvent& e) {
    if (!e.Has("storeBalls")) return;
    const Innings& in = inn_[static_cast<size_t>(inning_ - 1)];
    const auto expect = [&](const char* what, const char* key, int records) {
      if (e.Int(key) != records)
        Fail("after a restart the store's " + std::string(what) + " are " + e[key] +
             ", the records' " + std::to_string(records));
    };
    expect("wickets", "storeWickets", in.wickets);
    expect("balls", "storeBalls", in.balls - (in.lastWasNoBall ? 1 : 0));
    expect("balls of the over", "storeBall", in.ball - 1);
    expect("no balls of the over", "storeNoBalls", in.noBallsInOver);
  }

  static std::string Score(const Innings& in) {
    return std::to_string(in.total) + "/" + std::to_string(in.wickets) + " in " +
           std::to_string(in.legal) + " balls";
  }

  void Delivery(const TraceEvent& e) {
    if (!inMatch_) {
      Fail("a delivery outside a match");
      return;
    }
    ++s.deliveries;
    const int inning = e.Int("inning");
    if (inning != inning_) {
      Fail("delivery of innings " + std::to_string(inning) + " during innings " +
           std::to_string(inning_));
      return;
    }
    Innings& in = inn_[static_cast<size_t>(inning - 1)];
    if (in.ended || InningsOver(inning - 1))
      Fail("a delivery after the innings' end (" + Score(in) + ")");
    if (e["batting"] != in.batting)
      Fail("batting side " + e["batting"] + ", expected " + in.batting);
    const std::string bowling = in.batting == team_ ? opponent_ : team_;
    if (e["bowling"] != bowling) Fail("bowling side " + e["bowling"] + ", expected " + bowling);
    if (e["striker"].empty() || e["nonStriker"].empty() || e["striker"] == e["nonStriker"])
      Fail("batsmen '" + e["striker"] + "' and '" + e["nonStriker"] + "'");
    if (e["bowler"].empty()) Fail("no bowler");
    for (const std::string& batsman : {e["striker"], e["nonStriker"]})
      if (in.dismissed.count(batsman)) Fail(batsman + " bats again after his dismissal");

    const bool noBall = e.Bool("noBall");
    const int runs = e.Int("runs");
    const std::string& wicket = e["wicket"];
    // After a broken rule the checker takes the trace's figures, so that each fault is reported
    // once and not again on every later delivery.
    if (e.Int("over") != in.over || e.Int("ball") != in.ball) {
      Fail("delivery " + e["over"] + "." + e["ball"] + ", expected " + std::to_string(in.over) +
           "." + std::to_string(in.ball));
      in.ball = e.Int("ball");
    }
    if (runs != 0 && runs != 1 && runs != 2 && runs != 4 && runs != 6) Fail("runs " + e["runs"]);
    if (wicket != "none" && wicket != "bowled" && wicket != "caught")
      Fail("wicket '" + wicket + "'");
    if (wicket != "none" && noBall) Fail("a wicket counted on a no ball");
    if (wicket != "none" && runs != 0) Fail("runs booked with a wicket");
    if (wicket == "caught" && !e.Bool("hit")) Fail("caught without a hit");
    if (!e.Bool("hit") && runs != 0) Fail("runs without a hit");
    const std::string cell = wicket != "none"        ? "Out"
                             : (noBall && runs == 0) ? "NB"
                                                     : std::to_string(runs);
    // A no ball scored from may show its runs or "NB": the keeper's return writes "NB" over them.
    const bool scoredNoBall = noBall && runs > 0 && e["cell"] == "NB";
    const bool noCell = in.deliveriesInOver >= kBoardCells && e["cell"].empty();
    if (e["cell"] != cell && !scoredNoBall && !noCell)
      Fail("cell '" + e["cell"] + "', expected '" + cell + "'");

    in.total += runs;
    if (wicket != "none") {
      ++in.wickets;
      in.dismissed.insert(e["striker"]);
      wicketPending_ = true;
    }
    // The ball is counted when it is first prepared; its repeat after a no ball is not.
    if (!in.lastWasNoBall) ++in.balls;
    in.lastWasNoBall = noBall;
    if (!noBall) {
      ++in.legal;
      ++in.legalInOver;
      ++in.ball;  // a no ball is bowled again with its number
    }
    ++in.deliveriesInOver;
    if (noBall) ++in.noBallsInOver;
    if (e.Int("total") != in.total) {
      Fail("total " + e["total"] + ", expected " + std::to_string(in.total));
      in.total = e.Int("total");
    }
    if (e.Int("wickets") != in.wickets) {
      Fail("wickets " + e["wickets"] + ", expected " + std::to_string(in.wickets));
      in.wickets = e.Int("wickets");
    }
    if (e.Int("totalBalls") != in.balls) {
      Fail("totalBalls " + e["totalBalls"] + ", expected " + std::to_string(in.balls));
      in.balls = e.Int("totalBalls");
    }
    if (in.legalInOver > 6) Fail("a seventh legal ball in over " + std::to_string(in.over));
    if (noBall) ++s.noBalls;
    if (wicket != "none") ++s.wickets;
    if (e.Bool("hit")) ++s.hits;
  }

  void Result(const TraceEvent& e) {
    if (!inMatch_ || !gameComplete_) Fail("a result before the match is complete");
    inMatch_ = false;
    const int s1 = e.Int("first"), s2 = e.Int("second");
    if (s1 != inn_[0].total || s2 != inn_[1].total)
      Fail("result " + e["first"] + "-" + e["second"] + ", deliveries add up to " +
           std::to_string(inn_[0].total) + "-" + std::to_string(inn_[1].total));
    const bool youWin = s1 > s2 ? youBatFirst_ : s1 < s2 ? !youBatFirst_ : true;
    if (e.Bool("youWin") != youWin)
      Fail("youWin " + e["youWin"] + " for " + e["first"] + "-" + e["second"]);
    const int yours = youBatFirst_ ? s1 : s2;
    const int reward =
        youWin ? kRewardBase[static_cast<size_t>(stadium_ >= 1 && stadium_ <= 3 ? stadium_ : 1)] +
                     10 * yours
               : 0;
    if (e.Int("reward") != reward)
      Fail("reward " + e["reward"] + ", expected " + std::to_string(reward));
    const int paid = (e.Bool("doubled") ? 2 : 1) * reward;
    if (e.Int("coinsAfter") != e.Int("coinsBefore") + paid)
      Fail("coins " + e["coinsBefore"] + " -> " + e["coinsAfter"] + " for a reward of " +
           std::to_string(paid));
  }

  size_t at_ = 0;
  bool inMatch_ = false;
  bool youBatFirst_ = true;
  bool gameComplete_ = false;
  bool wicketPending_ = false;  // a wicket was taken and its stretch has not been left yet
  std::string lastScene_;       // the scene loaded last
  int overs_ = 2, stadium_ = 1, inning_ = 1;
  std::string team_, opponent_;
  std::array<Innings, 2> inn_;
};

}  // namespace

std::vector<std::string> CheckTrace(const std::vector<TraceEvent>& trace, TraceSummary* summary) {
  Checker c;
  c.Run(trace);
  if (summary) *summary = c.s;
  return c.errors;
}

}  // namespace headless_test
