/*
 * These tests pin down what the GameData functions store, under which keys, and what they return
 * when a key is absent or holds an odd value. Each test works on its own empty in-memory store in
 * innings 1. Values mostly go in through a GameData setter and are read back through its getter,
 * and often through Prefs as well, because other code reads the same keys directly. Two pieces of
 * global state lie under all of it: the store in use and GameData::currentInning, which picks the
 * innings part of several keys.
 */
#include "match_state/game_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/prefs/prefs.h"

namespace {

using engine::Prefs;

// Both the selected store and the innings number outlive a fixture object, so they are set before
// each test and put back after it. Otherwise the result of a test would depend on which one ran
// before it.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Use(engine::MakeMemoryPrefs());
    GameData::currentInning = 1;
  }
  void TearDown() override {
    // Passing nullptr lets go of the in-memory store, so a later test cannot read this one's
    // values.
    Prefs::Use(nullptr);
    GameData::currentInning = 1;
  }
};

TEST_F(GameDataTest, FreshStoreReadsDefaultsWithoutWritingThem) {
  struct Case {
    const char* what;
    // Getters that need arguments are wrapped in lambdas to fit this signature. GetTotalScore is
    // wrapped too, since it can also be called with an innings number.
    std::function<int()> read;
    int expected;
  };
  const Case cases[] = {
      {"GetCoins", GameData::GetCoins, 0},
      {"GetMatch", GameData::GetMatch, 1},
      {"GetCurrentOvers", GameData::GetCurrentOvers, 2},
      {"GetCurrentDifficulty", GameData::GetCurrentDifficulty, 1},
      {"GetCurrentStadium", GameData::GetCurrentStadium, 1},
      {"GetOversOf", [] { return GameData::GetOversOf("India"); }, 1},
      {"GetCurrentBall", GameData::GetCurrentBall, 0},
      {"GetTotalBall", GameData::GetTotalBall, 0},
      {"GetTotalScore", [] { return GameData::GetTotalScore(); }, 0},
      {"GetTotalWicket", GameData::GetTotalWicket, 0},
      {"GetScoreOf", [] { return GameData::GetScoreOf("A", "India"); }, 0},
      {"GetBallsOf", [] { return GameData::GetBallsOf("A", "India"); }, 0},
      {"GetNoBallsOf", [] { return GameData::GetNoBallsOf("A", "India"); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;

  EXPECT_TRUE(GameData::IsStadiumUnlock(1));
  EXPECT_FALSE(GameData::IsStadiumUnlock(2));
  EXPECT_FALSE(GameData::IsSwipeHelpShown());
  EXPECT_FALSE(GameData::IsBatsManMoveHelpShown());
  EXPECT_FALSE(GameData::IsBowlerHelpHelpShown());
  EXPECT_TRUE(GameData::CanShowRating());
  EXPECT_EQ(GameData::GetYourCurrentTeam(), "");
  EXPECT_EQ(GameData::GetFirstStricker(), "");
  EXPECT_EQ(GameData::GetCurrentBowler(), "");
  // Reading applied the defaults in memory only.
  for (const char* key : {"Match", "CurrentOvers", "CurrentDifficulty", "CurrentStadium",
                          "CurrentHoversOfIndia", "Coins"})
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

// Each counter: what the Set... operation adds to, what Reset... writes, and the key the
// scoreboard and other direct readers find it under.
struct Counter {
  const char* key;
  // An add to a missing key starts from this value, which is 1 for overs and 0 for the other
  // counters.
  int absentValue;
  int resetValue;
  std::function<void(int)> add;
  std::function<int()> read;
  std::function<void()> reset;
};

// Despite their names, the Set operations here add. Traced for overs: absent reads 1, three adds
// of 1 give 4, an add of 4 gives 8, and the reset writes 1.
TEST_F(GameDataTest, SetOperationsAddAndResetOperationsWrite) {
  // The score row passes 9 to its reset and still expects 0, so that argument has no effect on the
  // result. The balls and no-balls rows share one reset, which covers both keys.
  const Counter counters[] = {
      {"GetCurrentBall1", 0, 0, GameData::SetCurrentBall, GameData::GetCurrentBall,
       GameData::ResetCurrentBall},
      {"GetTotalBall1", 0, 0, GameData::SetGetTotalBall, GameData::GetTotalBall,
       GameData::ResetGetTotalBall},
      {"TotalScore1", 0, 0, GameData::SetTotalScore, [] { return GameData::GetTotalScore(); },
       GameData::ResetTotalScore},
      {"TotalWicket1", 0, 0, GameData::SetTotalWicket, GameData::GetTotalWicket,
       GameData::ResetTotalWicket},
      {"Kiran DasOfIndia", 0, 0, [](int v) { GameData::SetScoreOf("Kiran Das", "India", v); },
       [] { return GameData::GetScoreOf("Kiran Das", "India"); },
       [] { GameData::ResetSetScoreOf("Kiran Das", "India", 9); }},
      {"CurrentBallsOfKiran DasOfIndia", 0, 0,
       [](int v) { GameData::SetBallsOf("Kiran Das", "India", v); },
       [] { return GameData::GetBallsOf("Kiran Das", "India"); },
       [] { GameData::ResetBallsOf("Kiran Das", "India"); }},
      {"CurrentNoBallsOfKiran DasOfIndia", 0, 0,
       [](int v) { GameData::SetNoBallsOf("Kiran Das", "India", v); },
       [] { return GameData::GetNoBallsOf("Kiran Das", "India"); },
       [] { GameData::ResetBallsOf("Kiran Das", "India"); }},
      {"CurrentHoversOfIndia", 1, 1, [](int v) { GameData::SetOversOf("India", v); },
       [] { return GameData::GetOversOf("India"); }, [] { GameData::ResetOversOf("India"); }},
  };
  for (const Counter& c : counters) {
    SCOPED_TRACE(c.key);
    for (int i = 0; i < 3; ++i) c.add(1);
    EXPECT_EQ(c.read(), c.absentValue + 3);
    c.add(4);
    // The fallback of -100 can't be mistaken for a real count, so a missing or differently spelled
    // key fails here.
    EXPECT_EQ(Prefs::GetInt(c.key, -100), c.absentValue + 7);
    c.reset();
    EXPECT_EQ(c.read(), c.resetValue);
    // Reading the reset value instead of -100 proves that a reset writes the key and does not
    // delete it.
    EXPECT_EQ(Prefs::GetInt(c.key, -100), c.resetValue);
    // A value written straight into the store is what the next read sees: nothing is cached.
    Prefs::SetInt(c.key, 40);
    EXPECT_EQ(c.read(), 40);
    c.add(2);
    EXPECT_EQ(c.read(), 42);
  }
}

// The first add to a team without a stored count gives 2, not 1, and a team that was never touched
// still reads 1.
TEST_F(GameDataTest, OversOfAbsentTeamStartsFromOne) {
  GameData::SetOversOf("Bangladesh", 1);
  EXPECT_EQ(GameData::GetOversOf("Bangladesh"), 2);
  EXPECT_EQ(GameData::GetOversOf("Afghanistan"), 1);
}

// Coins are the exception to the adding setters: 1500 followed by 300 reads 300, not 1800. A
// caller that wants to award coins has to add them to the current amount first.
TEST_F(GameDataTest, CoinsAreAssignedNotAdded) {
  GameData::SetCoins(1500);
  GameData::SetCoins(300);
  EXPECT_EQ(GameData::GetCoins(), 300);
}

TEST_F(GameDataTest, ResetBallsOfClearsBothCountsOfThatBowlerOnly) {
  GameData::SetBallsOf("Sam", "England", 5);
  GameData::SetNoBallsOf("Sam", "England", 2);
  GameData::SetBallsOf("Joe", "England", 3);
  // One call clears two keys, balls and no-balls, while the other bowler of the same team keeps
  // his 3.
  GameData::ResetBallsOf("Sam", "England");
  EXPECT_EQ(GameData::GetBallsOf("Sam", "England"), 0);
  EXPECT_EQ(GameData::GetNoBallsOf("Sam", "England"), 0);
  EXPECT_EQ(GameData::GetBallsOf("Joe", "England"), 3);
}

// The team is part of every player key, so clearing the score under India leaves the 6 under
// England. Balls and scores have separate keys too.
TEST_F(GameDataTest, SamePlayerNameInTwoTeamsHasIndependentCounts) {
  GameData::SetScoreOf("Sam Cole", "India", 4);
  GameData::SetScoreOf("Sam Cole", "England", 6);
  GameData::SetBallsOf("Sam Cole", "England", 2);
  GameData::ResetSetScoreOf("Sam Cole", "India", 0);
  EXPECT_EQ(GameData::GetScoreOf("Sam Cole", "India"), 0);
  EXPECT_EQ(GameData::GetScoreOf("Sam Cole", "England"), 6);
  EXPECT_EQ(GameData::GetBallsOf("Sam Cole", "India"), 0);
  EXPECT_EQ(GameData::GetBallsOf("Sam Cole", "England"), 2);
}

TEST_F(GameDataTest, InningsKeysFollowCurrentInningAndKeepTheFirstInnings) {
  GameData::SetTotalScore(120);
  GameData::SetTotalWicket(4);
  GameData::SetCurrentBall(3);
  // From here on, calls without an innings number use the keys ending in 2, which are still absent
  // and so read 0.
  GameData::currentInning = 2;
  EXPECT_EQ(GameData::GetTotalScore(), 0);
  EXPECT_EQ(GameData::GetCurrentBall(), 0);
  GameData::SetTotalScore(33);
  // This reset happens in innings 2, so the 4 wickets stored for innings 1 must survive it.
  GameData::ResetTotalWicket();
  EXPECT_EQ(Prefs::GetInt("TotalScore2"), 33);
  // An explicit innings number wins over currentInning, so the first innings can still be read
  // during the second.
  EXPECT_EQ(GameData::GetTotalScore(1), 120);
  EXPECT_EQ(GameData::GetTotalScore(2), 33);
  EXPECT_EQ(Prefs::GetInt("TotalWicket1"), 4);
  EXPECT_EQ(Prefs::GetInt("GetCurrentBall1"), 3);
}

// Adds stop at the limits of int, since plain signed overflow would be undefined: INT_MAX - 1 plus
// 6 stays at INT_MAX, and INT_MIN minus 1 stays at INT_MIN.
TEST_F(GameDataTest, AddingToAHugeStoredCountDoesNotOverflow) {
  Prefs::SetInt("TotalScore1", INT_MAX - 1);
  GameData::SetTotalScore(6);
  EXPECT_EQ(GameData::GetTotalScore(), INT_MAX);
  Prefs::SetInt("CurrentHoversOfIndia", INT_MIN);
  GameData::SetOversOf("India", -1);
  EXPECT_EQ(GameData::GetOversOf("India"), INT_MIN);
}

TEST_F(GameDataTest, RolesAndSidesFollowYouChooseAndInnings) {
  struct Case {
    const char* youChoose;  // nullptr: never written
    int inning;
    bool bowling;
    const char* batting;
    const char* fielding;
  };
  // Only the exact text "Bat" means batting first, and then every innings other than 1 is bowling,
  // 0 and 3 included. Any other choice, absent or "bat" in lower case, bowls in innings 1 and bats
  // in 2. The batting side is yours exactly when you are not bowling.
  const Case cases[] = {
      {"Bat", 1, false, "Your", "Opp"},  {"Bat", 2, true, "Opp", "Your"},
      {"Bowl", 1, true, "Opp", "Your"},  {"Bowl", 2, false, "Your", "Opp"},
      {nullptr, 1, true, "Opp", "Your"}, {"", 2, false, "Your", "Opp"},
      {"bat", 1, true, "Opp", "Your"},   {"Bat", 3, true, "Opp", "Your"},
      {"Bat", 0, true, "Opp", "Your"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.youChoose ? c.youChoose : "(absent)") + " innings " +
                 std::to_string(c.inning));
    // The store is emptied for each row, or the nullptr row would still find the choice written by
    // the row before it.
    Prefs::DeleteAll();
    GameData::SetYourCurrentTeam("Your");
    GameData::SetOppCurrentTeam("Opp");
    if (c.youChoose) GameData::YouChoose(c.youChoose);
    GameData::currentInning = c.inning;
    EXPECT_EQ(GameData::IsBowling(), c.bowling);
    EXPECT_EQ(GameData::GetCurrentInningCountry(), c.batting);
    EXPECT_EQ(GameData::GetOtherInningCountry(), c.fielding);
  }
}

TEST_F(GameDataTest, NamesOfSettingsForEveryStoredValue) {
  struct Case {
    int stored;  // INT_MIN: absent
    const char* difficulty;
    const char* stadium;
    const char* pitch;
  };
  // Values outside 1 to 3 fall back to EASY and ROMA, as an absent one does. The pitch type
  // differs: absent gives GREEN, but a stored 0, 4 or -2 gives ROMA.
  const Case cases[] = {
      {INT_MIN, "EASY", "ROMA", "GREEN"}, {1, "EASY", "ROMA", "GREEN"},
      {2, "MEDIUM", "NOKKO", "DUSTY"},    {3, "HARD", "ROTERO", "NIGHT"},
      {0, "EASY", "ROMA", "ROMA"},        {4, "EASY", "ROMA", "ROMA"},
      {-2, "EASY", "ROMA", "ROMA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::DeleteAll();
    if (c.stored != INT_MIN) {
      GameData::SetCurrentDifficulty(c.stored);
      GameData::SetCurrentStadium(c.stored);
    }
    EXPECT_EQ(GameData::GetCurrentDifficultyAsString(), c.difficulty);
    EXPECT_EQ(GameData::GetCurrentStadiumAsString(), c.stadium);
    EXPECT_EQ(GameData::GetCurrentStadiumPitchType(), c.pitch);
  }
}

// Writing "false" for stadium 1 does not close it. For the others the comparison is
// case-sensitive, so "True" leaves stadium 3 locked, as does the missing key of stadium 4.
TEST_F(GameDataTest, StadiumOneIsAlwaysOpenOthersOnlyWithExactlyTrue) {
  GameData::UnlockStadiumTo(1, "false");
  GameData::UnlockStadiumTo(2, "true");
  GameData::UnlockStadiumTo(3, "True");
  EXPECT_EQ(Prefs::GetString("IsStadium2Unlock"), "true");
  EXPECT_TRUE(GameData::IsStadiumUnlock(1));
  EXPECT_TRUE(GameData::IsStadiumUnlock(2));
  EXPECT_FALSE(GameData::IsStadiumUnlock(3));
  EXPECT_FALSE(GameData::IsStadiumUnlock(4));
}

TEST_F(GameDataTest, FlagsCountOnlyTheirExactSetValue) {
  struct Case {
    int stored;
    bool shown;
  };
  // The help flags are not read as plain truth values: 2 and -1 count as not shown, though the
  // store keeps them as written.
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    GameData::SetSwipeHelpShownTo(c.stored);
    GameData::SetBatsManMoveHelpShownTo(c.stored);
    GameData::SetBowlerHelpShownTo(c.stored);
    EXPECT_EQ(GameData::IsSwipeHelpShown(), c.shown);
    EXPECT_EQ(Prefs::GetInt("BatsManMoveHelp"), c.stored);
    EXPECT_EQ(GameData::IsBatsManMoveHelpShown(), c.shown);
    EXPECT_EQ(GameData::IsBowlerHelpHelpShown(), c.shown);
  }
  // The rating flag is text and works the other way round: only the exact "true" stops the rating
  // from being shown.
  struct Rating {
    const char* stored;
    bool canShow;
  };
  for (Rating r :
       {Rating{"true", false}, Rating{"TRUE", true}, Rating{"false", true}, Rating{"", true}}) {
    SCOPED_TRACE(r.stored);
    GameData::SetRatingTo(r.stored);
    EXPECT_EQ(GameData::CanShowRating(), r.canShow);
  }
}

TEST_F(GameDataTest, NameKeysHoldTheNamesAsGiven) {
  GameData::SetFirstStricker("Aditya Rangnekar");
  GameData::SetSecondStricker("Vikram Sethuraman");
  GameData::SetCurrentBowler("Harsh Nambiar");
  GameData::YouChoose("Bowl");
  EXPECT_EQ(Prefs::GetString("FirstStricker"), "Aditya Rangnekar");
  EXPECT_EQ(Prefs::GetString("SecondStricker"), "Vikram Sethuraman");
  EXPECT_EQ(Prefs::GetString("YouChoose"), "Bowl");
  GameData::SetCurrentBowler("");
  EXPECT_EQ(GameData::GetCurrentBowler(), "");
  EXPECT_EQ(GameData::GetSecondStricker(), "Vikram Sethuraman");
}

}  // namespace
