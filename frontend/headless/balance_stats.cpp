/*
 * Turns delivery records and match results into the figures behind a one-row table and a JSON
 * line. AddMatch sorts a finished match's deliveries into the computer's or the player's batting
 * and collects the gaps between releases. DeliveryWatch adds to the same BalanceStats separately,
 * by comparing the match controller with what it saw a frame earlier. Rates and medians are worked
 * out only when asked for, from the raw counts, so matches can be added in turn before the output
 * is made.
 */
#include "frontend/headless/balance_stats.h"

#include <algorithm>
#include <cstdio>

#include "frontend/session/json_line.h"
#include "match/game_manager.h"
#include "match_state/game_timings.h"

namespace frontend::headless {

using session::JsonLine;

namespace {

const char* DifficultyName(int d) {
  switch (d) {
    case 1:
      return "easy";
    case 2:
      return "medium";
    case 3:
      return "hard";
    default:
      return "other";
  }
}

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

// Keeps legal + noBalls equal to deliveries. Ones, twos and threes go into runs only, while a
// scoreless no ball or wicket still counts as a dot.
void BattingFigures::Add(const DeliveryRecord& d) {
  ++deliveries;
  if (d.noBall)
    ++noBalls;
  else
    ++legal;
  runs += d.runs;
  if (d.runs == 0) ++dots;
  if (d.runs == 4) ++fours;
  if (d.runs == 6) ++sixes;
  if (d.hit) ++hits;
  if (d.wicket == "bowled") ++bowled;
  if (d.wicket == "caught") ++caught;
}

// Runs off no balls count but the no balls themselves do not lengthen the over: 9 runs from 7
// deliveries, one of them a no ball, is 6 * 9 / 6 = 9.0. Zero legal balls gives 0 instead of a
// division by zero.
double BattingFigures::RunsPerOver() const {
  return legal ? 6.0 * runs / legal : 0;
}

double BattingFigures::Percent(int count) const {
  return deliveries ? 100.0 * count / deliveries : 0;
}

double BattingFigures::RunsPerWicket() const {
  return wickets() ? static_cast<double>(runs) / wickets() : runs;
}

double BattingFigures::BallsPerWicket() const {
  return wickets() ? static_cast<double>(deliveries) / wickets() : deliveries;
}

void BalanceStats::AddMatch(const std::vector<DeliveryRecord>& deliveries,
                            const MatchResult& result, int difficultyOfMatch) {
  const std::string name = DifficultyName(difficultyOfMatch);
  // Tested before matches is incremented, so the first match sets the name. Once it is "mixed" it
  // stays so, because DifficultyName returns no such word.
  difficulty = matches == 0 || difficulty == name ? name : "mixed";
  ++matches;
  if (result.youWin) ++wins;
  const DeliveryRecord* previous = nullptr;
  for (const DeliveryRecord& d : deliveries) {
    (d.batting == result.team ? player : computer).Add(d);
    // The pointer starts null for each match and the innings must agree, so the breaks between
    // innings and between matches stay out of the gaps.
    if (previous && previous->inning == d.inning) releaseGaps.push_back(d.released - previous->released);
    previous = &d;
  }
}

double BalanceStats::WinPercent() const {
  return matches ? 100.0 * wins / matches : 0;
}

// Works on a copy, since nth_element reorders it and releaseGaps should keep its order. For an
// even count the lower middle value is the largest one before mid: with 2, 4, 6, 8, mid is 2,
// upper is 6, the largest before it is 4, and the median is 5.
double BalanceStats::MedianReleaseGap() const {
  if (releaseGaps.empty()) return 0;
  std::vector<double> g = releaseGaps;
  const size_t mid = g.size() / 2;
  std::nth_element(g.begin(), g.begin() + static_cast<long>(mid), g.end());
  if (g.size() % 2) return g[mid];
  const double upper = g[mid];
  return (*std::max_element(g.begin(), g.begin() + static_cast<long>(mid)) + upper) / 2;
}

// R/O runs an over; dot, 4/6 and hit: % of the deliveries faced; R/W runs and B/W deliveries a
// wicket; b bowled, c caught; NB% no balls; win% the player's; gap: median seconds from release
// to release; >lim: deliveries that ran into the time limit, of those that ended.
std::string BalanceStats::TableHeader() {
  return "                       computer batting (player bowls)          |"
         " player batting (autopilot)                |\n"
         "diff    skill  m  |  R/O  dot  4/6  hit  R/W  B/W   b   c  NB% |"
         "  R/O  dot  4/6  hit  R/W  B/W   b   c  NB% | win%  gap  >lim/ended";
}

std::string BalanceStats::TableRow() const {
  auto side = [](const BattingFigures& f) {
    char buf[128];
    std::snprintf(buf, sizeof buf, " %4.1f %4.0f %4.0f %4.0f %4.1f %4.1f %3d %3d %4.1f |",
                  f.RunsPerOver(), f.Percent(f.dots), f.Percent(f.fours + f.sixes),
                  f.Percent(f.hits), f.RunsPerWicket(), f.BallsPerWicket(), f.bowled, f.caught,
                  f.Percent(f.noBalls));
    return std::string(buf);
  };
  char head[64], tail[64];
  std::snprintf(head, sizeof head, "%-7s %4.2f %3d  |", difficulty.c_str(), skill, matches);
  std::snprintf(tail, sizeof tail, " %4.0f %4.1f  %d/%d", WinPercent(), MedianReleaseGap(),
                timedOut, deliveriesEnded);
  return head + side(computer) + side(player) + tail;
}

std::string BalanceStats::Json() const {
  JsonLine j;
  j.Add("event", "stats").Add("difficulty", difficulty).Add("skill", Fixed(skill, 2));
  j.Add("matches", matches).Add("wins", wins);
  // The pairs hold references, so the figures are not copied; the name becomes the prefix of each
  // key, as in "computerRuns" and "playerRuns".
  for (const auto& [name, f] : {std::pair<const char*, const BattingFigures&>{"computer", computer},
                                {"player", player}}) {
    const std::string p = name;
    j.Add(p + "Deliveries", f.deliveries).Add(p + "Legal", f.legal).Add(p + "Runs", f.runs);
    j.Add(p + "Dots", f.dots).Add(p + "Fours", f.fours).Add(p + "Sixes", f.sixes);
    j.Add(p + "Bowled", f.bowled).Add(p + "Caught", f.caught).Add(p + "NoBalls", f.noBalls);
    j.Add(p + "Hits", f.hits);
  }
  j.AddSeconds("medianReleaseGap", MedianReleaseGap());
  j.Add("deliveriesEnded", deliveriesEnded).Add("timedOut", timedOut);
  return j.str();
}

void DeliveryWatch::AfterFrame(BalanceStats& stats) {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const int load = engine_.scenes().loadedCount();
  // A newly loaded scene brings other counters, so this frame only takes new starting values.
  // Comparing them with the old ones could count an ending that did not happen.
  if (load != load_) {
    load_ = load;
    ended_ = gm->deliveriesEnded;
    released_ = gm->releaseTime();
    return;
  }
  if (gm->deliveriesEnded != ended_) {
    ended_ = gm->deliveriesEnded;
    ++stats.deliveriesEnded;
    // The limit's own ending comes the frame after it is passed; nothing else ends so late.
    if (released_ >= 0 && engine_.time() - released_ > timings::kDeliveryTimeLimit)
      ++stats.timedOut;
  }
  // Updated after the check above, which needs the release time of the delivery that has just
  // ended, as the previous frame saw it.
  released_ = gm->releaseTime();
}

}  // namespace frontend::headless
