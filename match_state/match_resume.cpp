/*
 * Writes the state of a match in progress into the preferences and builds it up again later.
 * KeepDelivery and KeepTeamSheet save it for the two scenes a match can resume in, both through
 * KeepLists. The flag kDeliveryPrepared links the rest: it is 1 from KeepDelivery until
 * DeliveryBooked, and while it is 1, Restore rewinds the counts and takes that delivery back.
 * Restore sets the inning before anything else, because the lookups after it depend on
 * GameData::currentInning.
 */
#include "match_state/match_resume.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"

namespace {

using engine::Prefs;

// Names are the roster's; these separators never occur in them.
constexpr char kField = '\x1f';
// Two levels: kField splits a player's name from the country, kRecord splits one player from the
// next.
constexpr char kRecord = '\x1e';

constexpr std::string_view kStrikers = "ResumeStrikers";

// Empty text gives no parts, but empty parts inside a text are kept: "4,,6" gives three and "4,"
// gives two. The over's cells need this to stay in their places.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  if (s.empty()) return parts;
  size_t from = 0;
  while (true) {
    const size_t at = s.find(sep, from);
    parts.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos
                                                                    : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, char sep) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) s += sep;
    s += parts[i];
  }
  return s;
}

// Text without a leading number, or with one too large for int, gives 0; "12x" gives 12.
int ToInt(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

std::string Encode(const std::vector<OutPlayer>& players) {
  std::vector<std::string> records;
  for (const OutPlayer& p : players) records.push_back(p.playerName + kField + p.country);
  return Join(records, kRecord);
}

std::vector<OutPlayer> Decode(std::string_view s) {
  std::vector<OutPlayer> players;
  for (const std::string& r : Split(s, kRecord)) {
    std::vector<std::string> f = Split(r, kField);
    // A record without exactly a name and a country is left out, and the others still load.
    if (f.size() == 2) players.push_back(OutPlayer{f[0], f[1]});
  }
  return players;
}

// The memory-only part of the match: the innings and the lists the team sheets and the over
// history read.
void KeepLists() {
  Prefs::SetInt(MatchResume::kInProgress, 1);
  Prefs::SetInt(MatchResume::kInning, GameData::currentInning);
  GameSave* save = GameSave::instance.get();
  // The inning and the progress mark are already written by now; without a GameSave the lists keep
  // whatever was stored before.
  if (!save) return;
  Prefs::SetString(MatchResume::kOutPlayers, Encode(save->outPlayer));
  Prefs::SetString(MatchResume::kBowledPlayers, Encode(save->bowledPlayer));
  std::vector<std::string> cells;
  // A cell without a value is kept as empty text so that the later ones hold their position: 1,
  // nothing, 4 becomes "1,,4".
  for (const ScoreData& c : save->currentScoreData) cells.push_back(c.val.value_or(""));
  Prefs::SetString(MatchResume::kOverCells, Join(cells, ','));
}

void RestoreLists() {
  const int inning = Prefs::GetInt(MatchResume::kInning, 1);
  // Anything but 2 counts as the first inning, so a stray value cannot name an inning that does
  // not exist.
  GameData::currentInning = inning == 2 ? 2 : 1;
  GameSave* save = GameSave::instance.get();
  if (!save) return;
  save->outPlayer = Decode(Prefs::GetString(MatchResume::kOutPlayers));
  save->bowledPlayer = Decode(Prefs::GetString(MatchResume::kBowledPlayers));
  // Cleared first, because the loop below skips empty cells and would otherwise leave old values
  // in them.
  save->ResetScoreData();
  const std::vector<std::string> cells = Split(Prefs::GetString(MatchResume::kOverCells), ',');
  for (size_t i = 0; i < cells.size() && i < save->currentScoreData.size(); ++i)
    if (!cells[i].empty()) save->currentScoreData[i].val = cells[i];
}

}  // namespace

// Meant for the moment when a delivery has been prepared and its ball counted but not yet bowled:
// the counts kept here already include it.
void MatchResume::KeepDelivery() {
  KeepLists();
  Prefs::SetString(kScene, "Game");
  Prefs::SetInt(kDeliveryPrepared, 1);
  const std::string bowler = GameData::GetCurrentBowler();
  const std::string fielding = GameData::GetOtherInningCountry();
  const std::string batting = GameData::GetCurrentInningCountry();
  const std::string first = GameData::GetFirstStricker();
  const std::string second = GameData::GetSecondStricker();
  // Restore reads these eight by position, so their order and number must stay in step with it.
  // The two scores belong to the strikers saved below.
  const std::vector<std::string> counts = {
      std::to_string(GameData::GetCurrentBall()),
      std::to_string(GameData::GetTotalBall()),
      std::to_string(GameData::GetTotalScore()),
      std::to_string(GameData::GetTotalWicket()),
      std::to_string(GameData::GetBallsOf(bowler, fielding)),
      std::to_string(GameData::GetNoBallsOf(bowler, fielding)),
      std::to_string(GameData::GetScoreOf(first, batting)),
      std::to_string(GameData::GetScoreOf(second, batting))};
  Prefs::SetString(kCounts, Join(counts, ','));
  Prefs::SetString(kStrikers, first + kField + second);
}

// From here on the saved counts are out of use: Restore leaves the store's own counts as they are.
void MatchResume::DeliveryBooked() {
  Prefs::SetInt(kDeliveryPrepared, 0);
}

// No delivery is pending on the team sheet, so the flag is cleared; counts left from an earlier
// delivery stay stored but are not read.
void MatchResume::KeepTeamSheet(std::string_view action) {
  KeepLists();
  Prefs::SetString(kScene, "GameStart");
  Prefs::SetString(kAction, action);
  Prefs::SetInt(kDeliveryPrepared, 0);
}

void MatchResume::Forget() {
  // A new key has to be added to this list, or its value would outlive the match.
  for (std::string_view key : {kInProgress, kScene, kAction, kInning, kOutPlayers,
                               kBowledPlayers, kOverCells, kDeliveryPrepared, kCounts, kStrikers})
    Prefs::DeleteKey(key);
}

bool MatchResume::HasMatch() {
  if (Prefs::GetInt(kInProgress) != 1) return false;
  const std::string scene = Prefs::GetString(kScene);
  // An unknown scene counts as no match, since Restore can only lead to these two.
  return scene == "Game" || scene == "GameStart";
}

bool MatchResume::KeptIn(std::string_view scene) {
  return Prefs::GetInt(kInProgress) == 1 && Prefs::GetString(kScene) == scene;
}

std::string MatchResume::ScoreLine() {
  const int inning = Prefs::GetInt(kInning, 1) == 2 ? 2 : 1;
  const int saved = GameData::currentInning;
  // Borrowed for the lookups below, which go by the current inning, and put back before returning;
  // an early return in between would leave the game in the wrong inning.
  GameData::currentInning = inning;
  std::string team = GameData::GetCurrentInningCountry();
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& c : team) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int balls = GameData::GetTotalBall();
  // A delivery counted by its preparation and not bowled yet is not in the overs.
  if (Prefs::GetInt(kDeliveryPrepared) == 1 && GameData::GetCurrentBall() <= GameData::kBallsInOver && balls > 0)
    --balls;
  // Overs are written as whole overs and balls: 45 balls give 45 / 6 = 7 and 45 % 6 = 3, so "7.3
  // OV".
  std::string line = team + " " + std::to_string(GameData::GetTotalScore(inning)) + "/" +
                     std::to_string(GameData::GetTotalWicket()) + " (" +
                     std::to_string(balls / 6) + "." + std::to_string(balls % 6) + " OV)";
  GameData::currentInning = saved;
  return line;
}

void MatchResume::GiveBackPreparedDelivery() {
  // Read before the count is lowered, because the test below needs the ball's number as it was
  // prepared. Past kBallsInOver only the current ball goes back, and the inning's and the bowler's
  // balls stay, the same limit as in ScoreLine.
  const int b = GameData::GetCurrentBall();
  GameData::SetCurrentBall(-1);
  if (b <= GameData::kBallsInOver) {
    GameData::SetGetTotalBall(-1);
    GameData::SetBallsOf(GameData::GetCurrentBowler(), GameData::GetOtherInningCountry(), -1);
  }
  // Clearing the flag keeps a second Restore from taking the same delivery back again.
  DeliveryBooked();
}

std::string MatchResume::Restore() {
  RestoreLists();
  const std::string scene = Prefs::GetString(kScene);
  if (scene == "GameStart") return scene;  // the caller sets the team sheet's action
  if (Prefs::GetInt(kDeliveryPrepared) == 1) {
    // Back to the counts as the preparation left them (a ball closed mid-flight may have added
    // runs or a wicket since), then given back as a restart does.
    const std::vector<std::string> c = Split(Prefs::GetString(kCounts), ',');
    const std::vector<std::string> s = Split(Prefs::GetString(kStrikers), kField);
    // When either text is incomplete none of it is used: the store's present counts stay, and the
    // delivery is still given back.
    if (c.size() == 8 && s.size() == 2) {
      const std::string bowler = GameData::GetCurrentBowler();
      const std::string fielding = GameData::GetOtherInningCountry();
      const std::string batting = GameData::GetCurrentInningCountry();
      const int i = GameData::currentInning;
      // Written straight to the keys as whole values, which replaces whatever the unfinished ball
      // added.
      Prefs::SetInt(GameData::CurrentBallKey(i), ToInt(c[0]));
      Prefs::SetInt(GameData::TotalBallKey(i), ToInt(c[1]));
      Prefs::SetInt(GameData::TotalScoreKey(i), ToInt(c[2]));
      Prefs::SetInt(GameData::TotalWicketKey(i), ToInt(c[3]));
      Prefs::SetInt(GameData::BallsKey(bowler, fielding), ToInt(c[4]));
      Prefs::SetInt(GameData::NoBallsKey(bowler, fielding), ToInt(c[5]));
      // The strikers go back too, since a wicket may have changed them, and the scores below are
      // keyed by the saved names rather than the present ones.
      GameData::SetFirstStricker(s[0]);
      GameData::SetSecondStricker(s[1]);
      Prefs::SetInt(GameData::ScoreKey(s[0], batting), ToInt(c[6]));
      Prefs::SetInt(GameData::ScoreKey(s[1], batting), ToInt(c[7]));
    }
    // Comes after the rewind, so the ball is taken from the prepared counts: a kept total of 45
    // balls is first put back and then lowered to 44 if the ball was within kBallsInOver.
    GiveBackPreparedDelivery();
  }
  return "Game";
}
