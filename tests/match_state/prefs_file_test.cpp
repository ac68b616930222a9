// A short stretch of play written through GameData must come back from the file on disk after
// the store is closed and opened again, as when the game is restarted.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"

namespace {

using engine::Prefs;

// Gives the test an empty directory but opens no store; the test does that itself, because closing
// and reopening is what it is about.
class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "match-state-test-XXXXXX").string();
    // The X's are replaced in place, so the string holds the real directory name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    // The innings number is a static variable and not part of the store, so it is set by hand
    // around each test.
    GameData::currentInning = 1;
  }
  void TearDown() override {
    // Closes the file before its directory is removed.
    Prefs::Use(nullptr);
    GameData::currentInning = 1;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path file() const { return dir_ / "prefs.db"; }

 private:
  std::filesystem::path dir_;
};

TEST_F(PrefsFileTest, EveryKeyWrittenComesBackAfterReopening) {
  Prefs::Use(engine::OpenSqlitePrefs(file()));
  // Menu: settings, teams, a stadium bought, the toss.
  GameData::SetCoins(2600);
  GameData::SetCurrentOvers(5);
  GameData::SetCurrentDifficulty(3);
  GameData::SetMatch(2);
  GameData::SetCurrentStadium(2);
  // Only stadium 2 is unlocked, so that stadium 3 can be checked as still locked.
  GameData::UnlockStadiumTo(2, "true");
  GameData::SetYourCurrentTeam("Sri Lanka");
  GameData::SetOppCurrentTeam("New Zealand");
  GameData::YouChoose("Bat");
  GameData::SetSwipeHelpShownTo(1);
  GameData::SetBatsManMoveHelpShownTo(1);
  GameData::SetBowlerHelpShownTo(1);
  GameData::SetRatingTo("true");
  // Innings 1: openers, a bowler, two deliveries with a no ball and a four.
  GameData::ResetOversOf("Sri Lanka");
  GameData::SetFirstStricker("Kasun Wijeratne");
  GameData::SetSecondStricker("Sahan Ranaweera");
  GameData::SetCurrentBowler("Reuben Galbraith");
  GameData::ResetBallsOf("Reuben Galbraith", "New Zealand");
  // These two setters add to what is stored: two calls with 1 read back as 2.
  for (int delivery = 0; delivery < 2; ++delivery) {
    GameData::SetBallsOf("Reuben Galbraith", "New Zealand", 1);
    GameData::SetGetTotalBall(1);
  }
  GameData::SetCurrentBall(1);
  GameData::SetNoBallsOf("Reuben Galbraith", "New Zealand", 1);
  GameData::SetScoreOf("Kasun Wijeratne", "Sri Lanka", 4);
  GameData::SetTotalScore(5);
  GameData::SetTotalWicket(1);
  GameData::SetOversOf("Sri Lanka", 1);
  // Innings 2 has begun.
  GameData::currentInning = 2;
  GameData::ResetCurrentBall();
  GameData::SetTotalScore(2);

  // Selecting no store closes the file, so the reads below cannot be answered from the old one's
  // memory.
  Prefs::Use(nullptr);
  ASSERT_TRUE(std::filesystem::exists(file()));
  Prefs::Use(engine::OpenSqlitePrefs(file()));
  // Reopening does not bring the innings number back; without this line the reads would go to
  // innings 2.
  GameData::currentInning = 1;

  EXPECT_EQ(GameData::GetCoins(), 2600);
  EXPECT_EQ(GameData::GetCurrentOvers(), 5);
  EXPECT_EQ(GameData::GetCurrentDifficulty(), 3);
  EXPECT_EQ(GameData::GetMatch(), 2);
  EXPECT_EQ(GameData::GetCurrentStadium(), 2);
  EXPECT_TRUE(GameData::IsStadiumUnlock(2));
  EXPECT_FALSE(GameData::IsStadiumUnlock(3));
  EXPECT_EQ(GameData::GetYourCurrentTeam(), "Sri Lanka");
  EXPECT_EQ(GameData::GetOppCurrentTeam(), "New Zealand");
  EXPECT_EQ(Prefs::GetString("YouChoose"), "Bat");
  // You chose to bat, so your team bats in innings 1 and the opponent in innings 2, as the last
  // check confirms.
  EXPECT_EQ(GameData::GetCurrentInningCountry(), "Sri Lanka");
  EXPECT_TRUE(GameData::IsSwipeHelpShown());
  EXPECT_TRUE(GameData::IsBatsManMoveHelpShown());
  EXPECT_TRUE(GameData::IsBowlerHelpHelpShown());
  EXPECT_FALSE(GameData::CanShowRating());
  EXPECT_EQ(GameData::GetFirstStricker(), "Kasun Wijeratne");
  EXPECT_EQ(GameData::GetSecondStricker(), "Sahan Ranaweera");
  EXPECT_EQ(GameData::GetCurrentBowler(), "Reuben Galbraith");
  EXPECT_EQ(GameData::GetBallsOf("Reuben Galbraith", "New Zealand"), 2);
  EXPECT_EQ(GameData::GetNoBallsOf("Reuben Galbraith", "New Zealand"), 1);
  EXPECT_EQ(GameData::GetScoreOf("Kasun Wijeratne", "Sri Lanka"), 4);
  EXPECT_EQ(GameData::GetCurrentBall(), 1);
  EXPECT_EQ(GameData::GetTotalBall(), 2);
  EXPECT_EQ(GameData::GetTotalScore(), 5);
  EXPECT_EQ(GameData::GetTotalWicket(), 1);
  // After a reset and one over added the count reads 2, so it does not start from zero.
  EXPECT_EQ(GameData::GetOversOf("Sri Lanka"), 2);
  // The overload with an argument reads the given innings while currentInning is still 1: 2 runs
  // here against 5 above.
  EXPECT_EQ(GameData::GetTotalScore(2), 2);
  GameData::currentInning = 2;
  // The key's name ends in the innings number. It is checked by itself because a ball count of
  // zero would not prove that the reset was written.
  EXPECT_TRUE(Prefs::HasKey("GetCurrentBall2"));
  EXPECT_EQ(GameData::GetCurrentBall(), 0);
  EXPECT_EQ(GameData::GetCurrentInningCountry(), "New Zealand");
}

}  // namespace
