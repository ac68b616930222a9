/*
 * Adds a match's deliveries up, in the order recorded, into a Scorecard, then words and scales its
 * figures for display. MakeScorecard names the sides of both innings, passes each delivery to
 * AddInnings and words the dismissals last, once it is known who stayed in. HowOutText relies on
 * those words and on FitName to shorten both names alike.
 */
#include "match_state/scorecard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "match_state/game_data.h"

namespace {

// Finds a line by name or appends an empty one, so lines stand in order of first appearance. The
// reference lasts only until the next append to the same vector.
template <class Line>
Line& Entry(std::vector<Line>& lines, const std::string& name) {
  for (Line& l : lines)
    if (l.name == name) return l;
  lines.push_back(Line{});
  lines.back().name = name;
  return lines.back();
}

void AddInnings(Scorecard::Innings& in, const DeliveryFact& d) {
  in.played = true;
  in.batting = d.batting;
  in.bowling = d.bowling;
  if (in.worm.empty()) in.worm.push_back({});
  // The striker comes in before his partner on the first ball they share.
  Entry(in.batsmen, d.striker);
  if (!d.nonStriker.empty()) Entry(in.batsmen, d.nonStriker);
  // Taken only once the partner's line exists: adding that line may move the vector's storage and
  // leave an earlier reference dangling.
  Scorecard::Batting& bat = Entry(in.batsmen, d.striker);
  Scorecard::Bowling& bowler = Entry(in.bowlers, d.bowler);

  bat.runs += d.runs;
  if (d.runs == 4) ++bat.fours;
  if (d.runs == 6) ++bat.sixes;
  bowler.runs += d.runs;
  // A no ball's runs still count for batsman, bowler and total, but it is no ball faced or bowled,
  // so its worm point repeats the previous ball count.
  if (d.noBall) {
    ++in.noBalls;
    ++bowler.noBalls;
  } else {
    ++bat.balls;
    ++bowler.balls;
    ++in.balls;
  }
  in.total += d.runs;
  const bool wicket = d.wicket != "none";
  if (wicket) {
    ++in.wickets;
    ++bowler.wickets;
    bat.out = true;
    bat.bowler = d.bowler;
    bat.fielder = d.wicket == "caught" ? d.fielder : "";
    in.fallOfWickets.push_back({in.wickets, in.total, in.balls, d.striker});
  }
  if (d.hit && d.runs > 0 && d.shot) in.shots.push_back({*d.shot, d.runs});
  in.worm.push_back({in.balls, in.total, wicket});
}

}  // namespace

Scorecard MakeScorecard(const MatchRecord& match) {
  Scorecard card;
  card.team = match.team;
  card.opponent = match.opponent;
  card.overs = match.overs;
  card.youBatFirst = match.youBatFirst;
  card.finished = match.finished;
  card.youWin = match.youWin;
  for (int i = 0; i < 2; ++i) {
    Scorecard::Innings& in = card.innings[static_cast<size_t>(i)];
    in.inning = i + 1;
    // With youBatFirst false, i = 0 gives false and i = 1 gives true: the player's side bats
    // second.
    const bool yoursFirst = (i == 0) == match.youBatFirst;
    in.batting = yoursFirst ? match.team : match.opponent;
    in.bowling = yoursFirst ? match.opponent : match.team;
  }
  for (const DeliveryFact& d : match.deliveries)
    if (d.inning == 1 || d.inning == 2) AddInnings(card.innings[static_cast<size_t>(d.inning - 1)], d);
  for (Scorecard::Innings& in : card.innings)
    for (Scorecard::Batting& b : in.batsmen) {
      if (!b.out)
        b.howOut = "not out";
      else if (!b.fielder.empty())
        b.howOut = "c " + b.fielder + " b " + b.bowler;
      else
        b.howOut = "b " + b.bowler;
    }
  return card;
}

std::string Scorecard::ResultText() const {
  if (!finished) return "";
  return youWin ? "YOU WIN" : opponent + " WIN";
}

std::string OversText(int balls) {
  return std::to_string(balls / GameData::kBallsInOver) + "." +
         std::to_string(balls % GameData::kBallsInOver);
}

std::string StrikeRateText(int runs, int balls) {
  if (balls <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 100.0 * runs / balls);
  return text;
}

std::string EconomyText(int runs, int balls) {
  if (balls <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f",
                static_cast<double>(GameData::kBallsInOver) * runs / balls);
  return text;
}

// Tries ever shorter forms and returns the first that fits. "Anna Bea van Wyngaard" becomes "A. B.
// van Wyngaard" at 18, "A. van Wyngaard" at 15, "van Wyngaard" at 12 and "van Wyn." at 8.
std::string FitName(const std::string& name, int maxChars) {
  const auto fits = [maxChars](const std::string& s) {
    return static_cast<int>(s.size()) <= maxChars;
  };
  if (maxChars <= 0) return "";
  if (fits(name)) return name;
  std::vector<std::string> words;
  std::istringstream in(name);
  for (std::string w; in >> w;) words.push_back(w);
  // A name of blanks only yields no words, and words.size() - 1 below would wrap round.
  if (words.empty()) return name.substr(0, static_cast<size_t>(maxChars));
  // The surname keeps the lower-case particles before it ("van Wyngaard").
  size_t surnameFrom = words.size() - 1;
  while (surnameFrom > 1 && std::islower(static_cast<unsigned char>(words[surnameFrom - 1][0])))
    --surnameFrom;
  std::string surname;
  for (size_t i = surnameFrom; i < words.size(); ++i) surname += (i > surnameFrom ? " " : "") + words[i];
  if (surnameFrom > 0) {
    std::string initials;
    for (size_t i = 0; i < surnameFrom; ++i) initials += words[i].substr(0, 1) + ". ";
    if (fits(initials + surname)) return initials + surname;
    const std::string first = words.front().substr(0, 1) + ". " + surname;
    if (fits(first)) return first;
  }
  if (fits(surname)) return surname;
  // One character leaves no room for a letter and the full stop.
  if (maxChars == 1) return surname.substr(0, 1);
  return surname.substr(0, static_cast<size_t>(maxChars - 1)) + ".";
}

std::string HowOutText(const Scorecard::Batting& b, int maxChars) {
  if (!b.out) return "not out";
  const auto text = [&b](const std::string& fielder, const std::string& bowler) {
    return b.fielder.empty() ? "b " + bowler : "c " + fielder + " b " + bowler;
  };
  const auto fits = [maxChars](const std::string& s) {
    return static_cast<int>(s.size()) <= maxChars;
  };
  // Needs howOut already filled in by MakeScorecard: an empty one would fit and be returned as it
  // is.
  if (fits(b.howOut)) return b.howOut;
  // Both names shortened alike, as far as need be.
  for (int each = 24; each > 1; --each) {
    const std::string t = text(FitName(b.fielder, each), FitName(b.bowler, each));
    if (fits(t)) return t;
  }
  return text(FitName(b.fielder, 1), FitName(b.bowler, 1));
}

WormScale WormScaleOf(const Scorecard& card) {
  int most = 0;
  for (const Scorecard::Innings& in : card.innings) most = std::max(most, in.total);
  // The chasing side needs one run more than the first total, so the axis must reach that target
  // too.
  if (card.innings[1].played || card.innings[0].played) most = std::max(most, card.innings[0].total + 1);
  WormScale s;
  for (int step : {5, 10, 20, 25, 50, 100}) {
    s.step = step;
    if (most <= step * 5) break;
  }
  // Always above the highest value: a target of 156 takes step 50 (25 * 5 is only 125) and top (3
  // + 1) * 50 = 200. With nothing scored the top is two steps, 10.
  s.top = std::max(s.step * 2, (most / s.step + 1) * s.step);
  return s;
}

int WormOverStep(int overs) {
  return overs <= 10 ? 1 : overs <= 20 ? 5 : 10;
}
