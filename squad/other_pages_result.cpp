// The result page and the coin reward of a finished match.

#include <algorithm>
#include <string>

#include "ads/ads_bridge.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_records.h"
#include "presentation/captain_prefabs.h"
#include "presentation/music_controller.h"
#include "squad/other_pages.h"
#include "squad/result_margin.h"
#include "squad/stadium_fees.h"

namespace {

constexpr int kCoinVideoReward = 1000;
constexpr int kCoinsPerRun = 10;

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

// SetWinner must run first, because it sets youWin, which the music cue and both bookkeeping
// branches read. It also writes winnerCountryTxt, so the challenge's text has to be set afterwards
// to stay on the page.
void OtherPages::OnGameComplete() {
  GameData::canRate = true;
  SetWinner();
  MusicController::Cue(youWin ? SoundCue::Won : SoundCue::Lost);
  // A challenge began from runs nobody made: it counts in its own streak, not in the records
  // of whole matches (its open record, shown by the scorecard, goes when the menu opens).
  if (DailyChallengeStore::Playing())
    SetText(winnerCountryTxt, DailyChallengeStore::Finish(youWin));
  else
    MatchRecords::FinishMatch(youWin);
}

void OtherPages::SetWinner() {
  for (engine::Node* n : winObj)
    if (n) n->SetActive(true);
  SetWinDetail();
}

// The player's side comes from one stored string: "Bat" ties the player to total 1, and anything
// else ties them to total 2. With totals of 150 and 141, a player who chose "Bat" wins by 9 runs;
// otherwise the opponent wins.
void OtherPages::SetWinDetail() {
  const int s1 = GameData::GetTotalScore(1);
  const int s2 = GameData::GetTotalScore(2);
  const bool battedFirst = engine::Prefs::GetString(GameData::kYouChoose) == "Bat";
  bool win = true;  // equal totals go to the player
  if (s1 > s2) {
    win = battedFirst;
    if (win) engine::Log("You is the winner");
  } else if (s1 < s2) {
    win = !battedFirst;
    if (win) engine::Log("You is the winner");
  }
  SetText(winnerMarginTxt,
          result_margin::Text(s1, s2, engine::Prefs::GetInt(GameData::TotalWicketKey(2))));
  GameSave* save = GameSave::instance.get();
  if (win) {
    const std::string yours = GameData::GetYourCurrentTeam();
    // The winning player's own total, which feeds both the score label and the reward below.
    const int runs = battedFirst ? s1 : s2;
    youWin = true;
    if (save) {
      SetText(winnerCaptainTxt, save->GetCaptainName(yours));
      if (winnerFlag) winnerFlag->sprite = save->GetFlagOf(yours);
    }
    SetText(winnerScoreTxt, std::to_string(runs));
    // StadiumIndex keeps the index within 1 to 3, so a bad stored number still finds a base fee.
    // With a base of 500, 120 runs scored and 20 of them given, the reward is 500 + 10 * 100 =
    // 1500. If the runs given exceed the total, the max leaves the base alone.
    const int stadium = stadium_fees::StadiumIndex(GameData::GetCurrentStadium());
    // A challenge pays for the runs made in it, not those it began with.
    expectedPrice = requiredMonenyToPlay[stadium] +
                    kCoinsPerRun * std::max(0, runs - DailyChallengeStore::RunsGiven());
    SetText(winnerRewardTxt, std::to_string(expectedPrice));
    if (winnerPrefabs) winnerPrefabs->ShowCaptain(yours);
    SetText(winnerCountryTxt, "YOU WIN");
  } else {
    engine::Log("You is the Losser");
    const std::string opp = GameData::GetOppCurrentTeam();
    SetText(winnerCountryTxt, opp);
    if (save) {
      SetText(winnerCaptainTxt, save->GetCaptainName(opp));
      if (winnerFlag) winnerFlag->sprite = save->GetFlagOf(opp);
    }
    SetText(winnerScoreTxt, std::to_string(battedFirst ? s2 : s1));
    SetText(winnerRewardTxt, "0");
    if (winnerPrefabs) winnerPrefabs->ShowCaptain(opp);
    // This appends to the team name written at the top of this branch, so it has to come after it.
    if (winnerCountryTxt) winnerCountryTxt->text += " WIN";
    youWin = false;
  }
}

void OtherPages::ShowRewardPanel() {
  if (rewardPanel) rewardPanel->SetActive(true);
  SetText(rewardTxt, std::to_string(expectedPrice));
  SetText(reward2XTxt, std::to_string(2 * expectedPrice));
}

void OtherPages::OnClaim() {
  GameData::SetCoins(GameData::GetCoins() + expectedPrice);
  if (rewardPanel) rewardPanel->SetActive(false);
  LoadMenu();
}

// rewardType is this page's own note of what the video is for. It is set before the video is
// requested because OnCallBackVideo decides the payment from it, and nothing is paid here.
void OtherPages::OnClaim2X() {
  rewardType = "Claim2X";
  AdsBridge::ShowRewardVideo(2);
}

void OtherPages::OnWatchToGetCoins() {
  rewardType = "Coins";
  ShowRewardVideo();
}

void OtherPages::ShowRewardVideo() {
  AdsBridge::ShowRewardVideo(2);
}

// Pays according to the button that asked for the video. "Coins" adds a fixed amount and stays on
// the page, "Claim2X" pays and leaves for the menu, and any other value pays nothing.
void OtherPages::OnCallBackVideo() {
  if (rewardType == "Coins") {
    GameData::SetCoins(GameData::GetCoins() + kCoinVideoReward);
  } else if (rewardType == "Claim2X") {
    // The doubled reward replaces the plain one.
    GameData::SetCoins(GameData::GetCoins() + 2 * expectedPrice);
    if (rewardPanel) rewardPanel->SetActive(false);
    LoadMenu();
  }
}
