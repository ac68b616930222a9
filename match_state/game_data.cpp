/*
 * Maps match state, settings and progress to entries of engine::Prefs. A getter or setter builds
 * or picks a key and goes straight to the store, while the running counts pass through Add, which
 * reads the old value and writes the sum. The shared currentInning selects the per-innings entries
 * and, together with the stored "Bat" choice, decides which side is batting, so it must be right
 * before those calls are made.
 */
#include "match_state/game_data.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/prefs/prefs.h"

namespace {

using engine::Prefs;

// The result owns its text, so callers may pass temporaries such as std::to_string(...). Unused
// parts default to empty views and append nothing.
std::string Concat(std::string_view a, std::string_view b, std::string_view c = {},
                   std::string_view d = {}) {
  std::string key;
  // Reserving the summed length up front spares the appends from reallocating.
  key.reserve(a.size() + b.size() + c.size() + d.size());
  key.append(a).append(b).append(c).append(d);
  return key;
}

// The team is part of the key so that namesakes in two teams keep separate counts: prefix
// "CurrentBallsOf", player "Lee" and team "Kenya" give "CurrentBallsOfLeeOfKenya".
std::string PlayerKey(std::string_view prefix, std::string_view playerName,
                      std::string_view fromCountry) {
  return Concat(prefix, playerName, "Of", fromCountry);
}

}  // namespace

// ---- keys ----

std::string GameData::StadiumUnlockKey(int stadiumNo) {
  return Concat("IsStadium", std::to_string(stadiumNo), "Unlock");
}
std::string GameData::CurrentBallKey(int inning) {
  return Concat("GetCurrentBall", std::to_string(inning));
}
std::string GameData::TotalBallKey(int inning) {
  return Concat("GetTotalBall", std::to_string(inning));
}
std::string GameData::TotalScoreKey(int inning) {
  return Concat("TotalScore", std::to_string(inning));
}
std::string GameData::TotalWicketKey(int inning) {
  return Concat("TotalWicket", std::to_string(inning));
}
// With no prefix the key begins with the player's name, as in "LeeOfKenya".
std::string GameData::ScoreKey(std::string_view playerName, std::string_view fromCountry) {
  return PlayerKey("", playerName, fromCountry);
}
std::string GameData::BallsKey(std::string_view playerName, std::string_view fromCountry) {
  return PlayerKey("CurrentBallsOf", playerName, fromCountry);
}
std::string GameData::NoBallsKey(std::string_view playerName, std::string_view fromCountry) {
  return PlayerKey("CurrentNoBallsOf", playerName, fromCountry);
}
// Stored counts are found by this exact spelling; changing it would leave existing ones unread and
// the team back at the default over.
std::string GameData::OversKey(std::string_view fromCountry) {
  return Concat("CurrentHoversOf", fromCountry);
}

// The default stands in for an absent key before the addition, so a first call with default 1 and
// val 1 stores 2. A negative val counts down.
void GameData::Add(std::string_view key, int defaultValue, int val) {
  // Widened and clamped: a damaged store holding a huge count must not overflow the addition.
  std::int64_t sum = std::int64_t{Prefs::GetInt(key, defaultValue)} + val;
  Prefs::SetInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

// ---- player progress and settings ----

int GameData::GetCoins() {
  return Prefs::GetInt(kCoins);
}
void GameData::SetCoins(int coins) {
  Prefs::SetInt(kCoins, coins);
}

// Exactly 1 means on; another stored number, 2 for instance, reads as off. The help flags below
// follow the same rule.
bool GameData::IsAutoReplayOn() {
  return Prefs::GetInt(kAutoReplay) == 1;
}
void GameData::SetAutoReplayTo(int val) {
  Prefs::SetInt(kAutoReplay, val);
}
bool GameData::IsSwipeHelpShown() {
  return Prefs::GetInt(kSwipeHelp) == 1;
}
void GameData::SetSwipeHelpShownTo(int val) {
  Prefs::SetInt(kSwipeHelp, val);
}
bool GameData::IsBatsManMoveHelpShown() {
  return Prefs::GetInt(kBatsManMoveHelp) == 1;
}
void GameData::SetBatsManMoveHelpShownTo(int val) {
  Prefs::SetInt(kBatsManMoveHelp, val);
}
bool GameData::IsBowlerHelpHelpShown() {
  return Prefs::GetInt(kBowlerHelp) == 1;
}
void GameData::SetBowlerHelpShownTo(int val) {
  Prefs::SetInt(kBowlerHelp, val);
}

// The flag is text, not a number, and the comparison is exact: "True" or "1" would still let the
// rating be shown.
bool GameData::CanShowRating() {
  return Prefs::GetString(kIsRated) != "true";
}
void GameData::SetRatingTo(std::string_view val) {
  Prefs::SetString(kIsRated, val);
}

// Both IsBowling and GetCurrentInningCountry read this choice again on each call, so changing it
// during a match swaps the sides at once.
void GameData::YouChoose(std::string_view val) {
  Prefs::SetString(kYouChoose, val);
}

void GameData::SetMatch(int val) {
  Prefs::SetInt(kMatch, val);
}
int GameData::GetMatch() {
  return Prefs::GetInt(kMatch, kDefaultMatch);
}
void GameData::SetCurrentOvers(int val) {
  Prefs::SetInt(kCurrentOvers, val);
}
int GameData::GetCurrentOvers() {
  return Prefs::GetInt(kCurrentOvers, kDefaultOvers);
}
void GameData::SetCurrentDifficulty(int val) {
  Prefs::SetInt(kCurrentDifficulty, val);
}
int GameData::GetCurrentDifficulty() {
  return Prefs::GetInt(kCurrentDifficulty, kDefaultDifficulty);
}

// 1 shares the default branch with out-of-range numbers, so a stored 7 reads as "EASY". BestsOf
// files such a difficulty under 1 in the same way.
std::string GameData::GetCurrentDifficultyAsString() {
  switch (GetCurrentDifficulty()) {
    case 2:
      return "MEDIUM";
    case 3:
      return "HARD";
    default:
      return "EASY";
  }
}

void GameData::SetYourCurrentTeam(std::string_view val) {
  Prefs::SetString(kYourCurrentTeam, val);
}
std::string GameData::GetYourCurrentTeam() {
  return Prefs::GetString(kYourCurrentTeam);
}
void GameData::SetOppCurrentTeam(std::string_view val) {
  Prefs::SetString(kOppCurrentTeam, val);
}
std::string GameData::GetOppCurrentTeam() {
  return Prefs::GetString(kOppCurrentTeam);
}

void GameData::SetCurrentStadium(int val) {
  Prefs::SetInt(kCurrentStadium, val);
}
int GameData::GetCurrentStadium() {
  return Prefs::GetInt(kCurrentStadium, kDefaultStadium);
}

// Stadium 1 has no case of its own: it takes the default name together with numbers outside 1 to
// 3.
std::string GameData::GetCurrentStadiumAsString() {
  switch (GetCurrentStadium()) {
    case 2:
      return "NOKKO";
    case 3:
      return "ROTERO";
    default:
      return "ROMA";
  }
}

std::string GameData::GetCurrentStadiumPitchType() {
  switch (GetCurrentStadium()) {
    case 1:
      return "GREEN";
    case 2:
      return "DUSTY";
    case 3:
      return "NIGHT";
    default:
      return "ROMA";
  }
}

// Only the exact text "true" opens the stadium; writing anything else closes it again, except for
// stadium 1, which ignores its entry.
void GameData::UnlockStadiumTo(int stadiumNo, std::string_view toVal) {
  Prefs::SetString(StadiumUnlockKey(stadiumNo), toVal);
}

// The number is tested first, so stadium 1 is answered without building a key or reading the
// store.
bool GameData::IsStadiumUnlock(int stadiumNo) {
  return stadiumNo == 1 || Prefs::GetString(StadiumUnlockKey(stadiumNo)) == "true";
}

// ---- match in progress ----

int GameData::GetCurrentBall() {
  return Prefs::GetInt(CurrentBallKey(currentInning));
}
void GameData::SetCurrentBall(int val) {
  Add(CurrentBallKey(currentInning), 0, val);
}
// Clears the entry of the current innings alone, as do the other per-innings resets below.
// Clearing both innings takes one call with currentInning at 1 and another with it at 2.
void GameData::ResetCurrentBall() {
  Prefs::SetInt(CurrentBallKey(currentInning), 0);
}

int GameData::GetTotalBall() {
  return Prefs::GetInt(TotalBallKey(currentInning));
}
void GameData::SetGetTotalBall(int val) {
  Add(TotalBallKey(currentInning), 0, val);
}
void GameData::ResetGetTotalBall() {
  Prefs::SetInt(TotalBallKey(currentInning), 0);
}

int GameData::GetTotalScore() {
  return GetTotalScore(currentInning);
}
// During the second innings, GetTotalScore(1) still gives the total to chase.
int GameData::GetTotalScore(int inning) {
  return Prefs::GetInt(TotalScoreKey(inning));
}
void GameData::SetTotalScore(int val) {
  Add(TotalScoreKey(currentInning), 0, val);
}
void GameData::ResetTotalScore() {
  Prefs::SetInt(TotalScoreKey(currentInning), 0);
}

int GameData::GetTotalWicket() {
  return Prefs::GetInt(TotalWicketKey(currentInning));
}
void GameData::SetTotalWicket(int val) {
  Add(TotalWicketKey(currentInning), 0, val);
}
void GameData::ResetTotalWicket() {
  Prefs::SetInt(TotalWicketKey(currentInning), 0);
}

// With "Bat" stored this is false in innings 1 and true in innings 2; otherwise the reverse. An
// innings value other than 1 is treated as the second.
bool GameData::IsBowling() {
  bool bats = Prefs::GetString(kYouChoose) == "Bat";
  return currentInning == 1 ? !bats : bats;
}

// yoursBat is the exact opposite of IsBowling, and the two must be changed together. If "Bowl" was
// chosen, the opponent's name comes back in innings 1 and the player's own team in innings 2.
std::string GameData::GetCurrentInningCountry() {
  bool bats = Prefs::GetString(kYouChoose) == "Bat";
  bool yoursBat = currentInning == 1 ? bats : !bats;
  return yoursBat ? GetYourCurrentTeam() : GetOppCurrentTeam();
}

// Works by elimination from the batting team's name, so the innings rule is not repeated here.
std::string GameData::GetOtherInningCountry() {
  return GetCurrentInningCountry() == GetYourCurrentTeam() ? GetOppCurrentTeam()
                                                           : GetYourCurrentTeam();
}

// The striker and bowler entries hold a bare name. Reaching a player's counts also takes his team:
// the batting side for a striker, the fielding side for the bowler.
std::string GameData::GetFirstStricker() {
  return Prefs::GetString(kFirstStricker);
}
void GameData::SetFirstStricker(std::string_view batsmanName) {
  Prefs::SetString(kFirstStricker, batsmanName);
}
std::string GameData::GetSecondStricker() {
  return Prefs::GetString(kSecondStricker);
}
void GameData::SetSecondStricker(std::string_view batsmanName) {
  Prefs::SetString(kSecondStricker, batsmanName);
}
std::string GameData::GetCurrentBowler() {
  return Prefs::GetString(kCurrentBowler);
}
void GameData::SetCurrentBowler(std::string_view bowlerName) {
  Prefs::SetString(kCurrentBowler, bowlerName);
}

int GameData::GetScoreOf(std::string_view playerName, std::string_view fromCountry) {
  return Prefs::GetInt(ScoreKey(playerName, fromCountry));
}
void GameData::SetScoreOf(std::string_view playerName, std::string_view fromCountry, int val) {
  Add(ScoreKey(playerName, fromCountry), 0, val);
}
// The last argument is ignored: passing 30 still stores 0.
void GameData::ResetSetScoreOf(std::string_view playerName, std::string_view fromCountry,
                               int /*val*/) {
  Prefs::SetInt(ScoreKey(playerName, fromCountry), 0);
}

int GameData::GetBallsOf(std::string_view playerName, std::string_view fromCountry) {
  return Prefs::GetInt(BallsKey(playerName, fromCountry));
}
void GameData::SetBallsOf(std::string_view playerName, std::string_view fromCountry, int val) {
  Add(BallsKey(playerName, fromCountry), 0, val);
}
int GameData::GetNoBallsOf(std::string_view playerName, std::string_view fromCountry) {
  return Prefs::GetInt(NoBallsKey(playerName, fromCountry));
}
void GameData::SetNoBallsOf(std::string_view playerName, std::string_view fromCountry, int val) {
  Add(NoBallsKey(playerName, fromCountry), 0, val);
}
// Both counters are cleared together, so no balls from an earlier spell cannot linger beside a
// fresh count of balls.
void GameData::ResetBallsOf(std::string_view playerName, std::string_view fromCountry) {
  Prefs::SetInt(BallsKey(playerName, fromCountry), 0);
  Prefs::SetInt(NoBallsKey(playerName, fromCountry), 0);
}

int GameData::GetOversOf(std::string_view fromCountry) {
  return Prefs::GetInt(OversKey(fromCountry), kDefaultOversOf);
}
// Add gets the same default as GetOversOf. With 0 instead, the first step from an absent key would
// store 1, and the team would appear to be still in its first over.
void GameData::SetOversOf(std::string_view fromCountry, int val) {
  Add(OversKey(fromCountry), kDefaultOversOf, val);
}
// Writes 1 rather than 0, so a reset team reads the same as one with no entry.
void GameData::ResetOversOf(std::string_view fromCountry) {
  Prefs::SetInt(OversKey(fromCountry), kDefaultOversOf);
}
