// The result page, the reward panel and the videos that pay coins.

#include <ostream>
#include <string>

#include "ads/ads_bridge.h"
#include "engine/ads_sdk/ads_overlay.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "presentation/captain_prefabs.h"
#include "tests/squad/squad_fixture.h"

namespace squad_test {
namespace {

// Follows a finished match from the result page to the menu and checks the coins along the way.
// LoadResult stores the totals and the stadium and then loads the page, which settles the winner
// and the reward. A tap after the guard time leads a winner to the reward panel and a loser
// straight to the loading page. The video tests take the same path to the panel, then let a
// scripted ad succeed, close early or arrive too late. Balances are measured from this starting
// amount, so a payment that overwrote the coins instead of adding to them would show.
constexpr int kStartCoins = 100;

struct ResultCase {
  const char* name;
  // Decides whose total is whose: with "Bat" the player's side made `first`, with "Bowl" it made
  // `second`.
  const char* youChoose;
  int first, second;  // innings totals
  int stadium;        // 0: not stored
  // A tie counts as a win for the player, as in the 25 to 25 row.
  bool win;
  const char* winnerLine;
  // The winner's total, whoever won: a 30 to 40 loss shows "40".
  const char* score;
  // At stadium 1 the rows fit 250 plus 10 a run: 12 runs give 370 and 40 give 650. The same 40
  // runs pay 900 at stadium 2. A loss pays 0.
  int reward;
};
// Shown by its name in test listings rather than as raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.name;
}

class ResultTest : public SquadSceneTest, public ::testing::WithParamInterface<ResultCase> {
 protected:
  void LoadResult(const ResultCase& c) {
    Match(c.youChoose, 2, 2);
    GameData::SetCoins(kStartCoins);
    // SetTotalScore takes no innings and works on the current one, so currentInning must be
    // switched before each total. It is left at 2, as after a finished match.
    GameData::currentInning = 1;
    GameData::SetTotalScore(c.first);
    GameData::currentInning = 2;
    GameData::SetTotalScore(c.second);
    // 0 leaves the key unset, while a negative number is stored like any other.
    if (c.stadium) engine::Prefs::SetInt(GameData::kCurrentStadium, c.stadium);
    Load("GameComplete");
  }
  // Waits out the tap guard, then taps the page.
  void TapAfterGuard() {
    Step(2 * kFramesPerSecond);
    TapScreen();
  }
};

TEST_P(ResultTest, WinnerRewardAndTheWayBackToTheMenu) {
  const ResultCase& c = GetParam();
  LoadResult(c);
  OtherPages& p = pages();
  EXPECT_TRUE(GameData::canRate);
  EXPECT_TRUE(Shown(p.winObj.front()));
  EXPECT_EQ(p.youWin, c.win);
  EXPECT_EQ(p.winnerCountryTxt->text, c.winnerLine);
  EXPECT_EQ(p.winnerScoreTxt->text, c.score);
  EXPECT_EQ(p.winnerRewardTxt->text, std::to_string(c.reward));
  EXPECT_EQ(p.winnerCaptainTxt->text, c.win ? "Vikram Sethuraman" : "Callum Brierley");
  EXPECT_EQ(p.winnerFlag->sprite, save().GetFlagOf(c.win ? "India" : "Australia"));
  EXPECT_TRUE(Shown(p.winnerPrefabs->captains.front().captain));
  // A tie is won without the winner line in the log, so the line is expected only when the totals
  // differ.
  const bool winLine = c.first != c.second && c.win;
  EXPECT_EQ(log.sink.Contains("You is the winner"), winLine);
  EXPECT_EQ(log.sink.Contains("You is the Losser"), !c.win);

  TapAfterGuard();
  EXPECT_EQ(OtherPages::action, "VS");
  EXPECT_FALSE(Shown(p.winObj.front()));
  if (c.win) {
    ASSERT_TRUE(Shown(p.rewardPanel));
    EXPECT_EQ(p.rewardTxt->text, std::to_string(c.reward));
    EXPECT_EQ(p.reward2XTxt->text, std::to_string(2 * c.reward));
    TapScreen();  // the panel is left only by its buttons; the page below takes no taps
    EXPECT_TRUE(Shown(p.rewardPanel));
    EXPECT_EQ(OtherPages::action, "VS");
    EXPECT_FALSE(Shown(p.bowlerObj.front()));
    Tap(PanelButton("Claim"));
    EXPECT_FALSE(Shown(p.rewardPanel));
  } else {
    EXPECT_FALSE(Shown(p.rewardPanel));
  }
  // Holds for both branches: a loser's reward is 0, so the balance stays at 100.
  EXPECT_EQ(GameData::GetCoins(), kStartCoins + c.reward);
  EXPECT_TRUE(Shown(p.loadingPage));
  EXPECT_NEAR(FramesUntil([&] { return menuLoads > 0; }), 3 * kFramesPerSecond, 4);
  // Checked again once the menu has loaded, so that a second payment on the way out would be
  // caught.
  EXPECT_EQ(GameData::GetCoins(), kStartCoins + c.reward);
}

INSTANTIATE_TEST_SUITE_P(
    Results, ResultTest,
    ::testing::Values(
        ResultCase{"BattedFirstAndWon", "Bat", 40, 30, 0, true, "YOU WIN", "40", 650},
        ResultCase{"BattedFirstAndLost", "Bat", 30, 40, 0, false, "Australia WIN", "40", 0},
        ResultCase{"ChasedAndWon", "Bowl", 30, 40, 2, true, "YOU WIN", "40", 900},
        ResultCase{"BowledFirstAndLost", "Bowl", 41, 30, 1, false, "Australia WIN", "41", 0},
        ResultCase{"TieGoesToThePlayer", "Bat", 25, 25, 3, true, "YOU WIN", "25", 1250},
        ResultCase{"NoRunsStillPaysTheBase", "Bowl", 0, 0, 1, true, "YOU WIN", "0", 250},
        // Stored stadium numbers outside 1..3 pay as stadium 1.
        ResultCase{"StadiumFourPaysAsStadiumOne", "Bat", 12, 3, 4, true, "YOU WIN", "12", 370},
        ResultCase{"NegativeStadiumPaysAsStadiumOne", "Bat", 12, 3, -7, true, "YOU WIN", "12",
                   370}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// These tests use TEST_F and so have no parameter: GetParam must not be called here, and each case
// is passed to LoadResult by hand.
class RewardVideoTest : public ResultTest {
 protected:
  // A won match (12 runs at stadium 1: 370 coins) with its reward panel open and a video loaded.
  void OpenPanel() {
    LoadResult({"", "Bat", 12, 3, 1, true, "YOU WIN", "12", 370});
    // The load has to finish before a video button is tapped; otherwise no ad would show.
    ASSERT_TRUE(ads.SucceedLoad());
    TapAfterGuard();
    ASSERT_TRUE(Shown(pages().rewardPanel));
  }
};

TEST_F(RewardVideoTest, DoubledRewardPaysExactlyTwiceOnce) {
  OpenPanel();
  Tap(PanelButton("Claim2X"));
  ASSERT_TRUE(engine::AdsOverlay::showing());
  EXPECT_EQ(AdsBridge::rewardType, 2);
  EXPECT_EQ(pages().rewardType, "Claim2X");
  ASSERT_TRUE(ads.FinishViewing());
  Step(2);
  // 100 + 2 * 370 = 840: the doubled sum replaces the plain reward and is not added to it.
  EXPECT_EQ(GameData::GetCoins(), kStartCoins + 740);
  EXPECT_FALSE(Shown(pages().rewardPanel));
  ASSERT_GT(FramesUntil([&] { return menuLoads > 0; }), 0);
  EXPECT_EQ(GameData::GetCoins(), kStartCoins + 740);
}

TEST_F(RewardVideoTest, NoVideoReadyLeavesThePanelAndThePlainClaimWorks) {
  LoadResult({"", "Bat", 12, 3, 1, true, "YOU WIN", "12", 370});
  TapAfterGuard();  // the first load is still in flight
  Tap(PanelButton("Claim2X"));
  EXPECT_FALSE(engine::AdsOverlay::showing());
  EXPECT_TRUE(Shown(pages().rewardPanel));
  // Still the one request from the start: tapping without a video ready does not ask for another.
  EXPECT_EQ(ads.loadRequests(), 1);
  Tap(PanelButton("Claim"));
  EXPECT_EQ(GameData::GetCoins(), kStartCoins + 370);
}

TEST_F(RewardVideoTest, CoinVideoPaysAThousandEachTimeAndLeavesThePage) {
  OpenPanel();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Tap(PanelButton("WatchToGetCoins"));
    ASSERT_TRUE(engine::AdsOverlay::showing());
    ASSERT_TRUE(ads.FinishViewing());
    Step(2);
    EXPECT_EQ(GameData::GetCoins(), kStartCoins + 1000 * round);
    EXPECT_TRUE(Shown(pages().rewardPanel));
    // The coin video is separate from the match reward, which stays unclaimed at 370.
    EXPECT_EQ(pages().rewardTxt->text, "370");
    Step(2 * kFramesPerSecond + 1);  // the next video loads 2 s after the close
    // Readies the video for the next round; the one loaded in the last round serves the early
    // close below.
    ASSERT_TRUE(ads.SucceedLoad());
    Step(1);
  }
  // A video closed early pays nothing.
  Tap(PanelButton("WatchToGetCoins"));
  ASSERT_TRUE(ads.CloseViewing());
  Step(2);
  EXPECT_EQ(GameData::GetCoins(), kStartCoins + 2000);
  Tap(PanelButton("Claim"));
  // 100 + 2 * 1000 + 370: the plain claim still pays in full after the videos.
  EXPECT_EQ(GameData::GetCoins(), kStartCoins + 2370);
}

TEST_F(RewardVideoTest, DoubledRewardArrivingAfterTheSceneWasLeftGrantsNothing) {
  OpenPanel();
  Tap(PanelButton("Claim2X"));
  ASSERT_TRUE(engine::AdsOverlay::showing());
  // The load is only requested here; the next frame carries it out.
  engine.scenes().RequestLoad("Menu");
  Step(1);
  ASSERT_EQ(menuLoads, 1);
  ads.FinishViewing();  // the ad went with the scene
  Step(2);
  AdsBridge::CallBackVideoWatched();  // and a reward routed by hand finds no squad scene
  // Neither the doubled 740 nor the plain 370 is paid, because the scene was left with the reward
  // unclaimed.
  EXPECT_EQ(GameData::GetCoins(), kStartCoins);
}

}  // namespace
}  // namespace squad_test
