/*
 * Writes a match as lines of text to one stream as the recorder's callbacks arrive. Deliveries and
 * over summaries come from the delivery records, the full innings scorecard is built from the
 * match record, and the opening and daily challenge lines also read the live totals in GameData.
 * Those live totals must therefore still belong to the match being announced when the callbacks
 * run. Every line passes through Say, which does nothing without a stream.
 */
#include "frontend/headless/commentary.h"

#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/scorecard.h"

namespace frontend::headless {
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

// A wicket is tested first and hides both the runs and the no ball. Otherwise the no ball is a
// prefix, so one hit for four reads "NO BALL, FOUR".
std::string DeliveryWords(const DeliveryRecord& d) {
  if (d.wicket != "none") return "OUT, " + d.wicket;
  std::string s = d.noBall ? "NO BALL, " : "";
  return s + RunsWords(d.runs);
}

void Commentary::Say(const std::string& line) {
  if (!out_) return;
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
}

void Commentary::OnMatchSet(const MatchResult& m) {
  Say("");
  Say(m.team + " v " + m.opponent + ", " + std::to_string(m.overs) + " overs, " +
      GameData::GetCurrentDifficultyAsString() + ", " + GameData::GetCurrentStadiumAsString() +
      "; " + m.team + " " + (m.youChoose == "Bat" ? "bat" : "bowl") + " first");
  // A daily challenge begins in the chase: where it stands, and what is needed.
  if (const std::optional<std::string> day = DailyChallengeStore::Playing()) {
    // Balls left assume six legal balls an over: in a 5 over match with 20 bowled, 30 - 20 = 10
    // remain.
    const int balls = GameData::GetTotalBall(), left = m.overs * 6 - balls;
    const int wickets = GameData::GetTotalWicket();
    // The side batting second needs one more than the first total to win. With 50 in the first
    // innings and 30 so far, the target is 51 and 21 are needed.
    Say("Daily challenge " + *day + ": " + GameData::GetCurrentInningCountry() + " " +
        std::to_string(GameData::GetTotalScore(2)) + "/" + std::to_string(wickets) + " after " +
        OversText(balls) + " overs, target " + std::to_string(GameData::GetTotalScore(1) + 1) +
        ": " + std::to_string(GameData::GetTotalScore(1) + 1 - GameData::GetTotalScore(2)) +
        " needed from " + std::to_string(left) + " balls, " + std::to_string(10 - wickets) +
        " wickets left (the scorecards below hold the balls played in it)");
  }
}

void Commentary::OnDelivery(const DeliveryRecord& d) {
  // Records count overs from 1, while cricket notation gives the overs completed before this ball,
  // so ball 3 of over 1 prints as "0.3".
  Say(std::to_string(d.over - 1) + "." + std::to_string(d.ball) + "  " + d.bowler + " to " +
      d.striker + ", " + DeliveryWords(d));
}

// Scans the whole list and keeps the deliveries matching both innings and over, since over numbers
// repeat in the second innings. The score at the end of the line is the running total of the last
// match found, so the list has to be in playing order. Nothing is printed when no delivery
// matches.
void Commentary::OnOverEnd(const std::vector<DeliveryRecord>& deliveries, int inning, int over) {
  int runs = 0, wickets = 0;
  std::string cells;
  const DeliveryRecord* last = nullptr;
  for (const DeliveryRecord& d : deliveries) {
    if (d.inning != inning || d.over != over) continue;
    runs += d.runs;
    if (d.wicket != "none") ++wickets;
    // A delivery with an empty cell shows as "-", so each ball of the over keeps its place in the
    // row.
    cells += (cells.empty() ? "" : " ") + (d.cell.empty() ? std::string("-") : d.cell);
    last = &d;
  }
  if (!last) return;
  // An over cut short by the end of the innings is summed up all the same.
  Say("  over " + std::to_string(over) + ": " + cells + "  (" + std::to_string(runs) + " runs" +
      (wickets ? ", " + std::to_string(wickets) + " wkt" : "") + ")  " + last->batting + " " +
      std::to_string(last->total) + "/" + std::to_string(last->wickets));
}

void Commentary::OnInningsEnd(int inning, const MatchRecord* match) {
  // Without a match record no scorecard can be built, so only the total from GameData is printed.
  if (!match) {
    Say("Innings " + std::to_string(inning) + ": " + GameData::GetCurrentInningCountry() + " " +
        std::to_string(GameData::GetTotalScore(inning)) + "/" +
        std::to_string(GameData::GetTotalWicket()) + " (no records)");
    return;
  }
  const Scorecard card = MakeScorecard(*match);
  // Innings are numbered from 1 but stored from 0; any number other than 2 selects the first.
  const Scorecard::Innings& in = card.innings[static_cast<size_t>(inning == 2 ? 1 : 0)];
  Say("Innings " + std::to_string(inning) + ": " + in.batting + " " + std::to_string(in.total) +
      "/" + std::to_string(in.wickets) + " (" + OversText(in.balls) + " overs)");
  char line[200];
  for (const Scorecard::Batting& b : in.batsmen) {
    // The widths are minimums, so a longer name pushes the later columns right. snprintf cuts the
    // line at the buffer's size instead of running past it.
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

void Commentary::OnResult(const MatchResult& r) {
  // The totals are stored by batting order, not by side. If you chose to bowl, yours is the second
  // total and the opponent's the first.
  const bool youBatFirst = r.youChoose == "Bat";
  const int yours = youBatFirst ? r.first : r.second, theirs = youBatFirst ? r.second : r.first;
  Say("Result: " + r.team + " " + std::to_string(yours) + ", " + r.opponent + " " +
      std::to_string(theirs) + ": " + (r.youWin ? "YOU WIN" : r.opponent + " WIN") + ", reward " +
      std::to_string(r.reward) + (r.doubled ? " doubled" : "") + "; coins " +
      std::to_string(r.coinsBefore) + " -> " + std::to_string(r.coinsAfter));
}

}  // namespace frontend::headless
