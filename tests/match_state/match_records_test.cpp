// The match records in the store: what a finished match keeps, what an abandoned one leaves
// (nothing), the last 50 with their deliveries and the older ones only in the bests, and a
// history the game did not write (newer, or broken) that never stops play nor touches the
// preferences beside it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/scorecard.h"

namespace {

using engine::Prefs;

// A delivery of innings `inning` of a match India (batting first) v Australia.
DeliveryFact Ball(int inning, const std::string& striker, const std::string& bowler, int runs,
                  const std::string& wicket = "none") {
  // The innings number alone decides the sides: 1 puts India in to bat, any other value Australia.
  DeliveryFact d;
  d.inning = inning;
  d.batting = inning == 1 ? "India" : "Australia";
  d.bowling = inning == 1 ? "Australia" : "India";
  d.striker = striker;
  // The partner's name is derived from the striker's, so "Opener" bats with "Opener II", which the
  // read-back test relies on.
  d.nonStriker = striker + " II";
  d.bowler = bowler;
  d.runs = runs;
  // A catch counts as a hit even without runs, while a scoreless ball that is bowled does not and
  // so carries no shot.
  d.hit = runs > 0 || wicket == "caught";
  d.wicket = wicket;
  d.fielder = wicket == "caught" ? "Cover Fielder" : "";
  // The point is set only for a ball that was hit, so records with and without a shot both pass
  // through the store. Both numbers are exact in binary, so storing them costs no rounding.
  if (d.hit) d.shot = ShotPoint{-12.5f, 30.25f};
  return d;
}

// Writes through GameData into whichever store Prefs::Use has selected, so a test opens its store
// first.
void Settings(int difficulty, const std::string& youChoose = "Bat") {
  GameData::SetYourCurrentTeam("India");
  GameData::SetOppCurrentTeam("Australia");
  GameData::SetCurrentOvers(2);
  GameData::SetCurrentDifficulty(difficulty);
  GameData::YouChoose(youChoose);
}

// One finished match: the player's striker scores `runs` off one ball, and the player's
// bowler takes `wickets` wickets without a run.
void PlayMatch(int difficulty, int runs, int wickets, bool youWin) {
  // Settings must precede BeginMatch, as the record carries the difficulty and the bests count
  // wins and losses by it.
  Settings(difficulty);
  MatchRecords::BeginMatch();
  // A value of 6 also counts as one six, which the bests test uses.
  MatchRecords::AddDelivery(Ball(1, "Opener", "Quick", runs));
  // Every wicket is a new batsman, "Tail 0", "Tail 1" and so on, but the bowler stays the same, so
  // the wickets add up under one name. With 0 wickets the match has a single delivery.
  for (int w = 0; w < wickets; ++w)
    MatchRecords::AddDelivery(Ball(2, "Tail " + std::to_string(w), "Spinner", 0, "bowled"));
  // The result is given by the caller and need not agree with the runs scored above.
  MatchRecords::FinishMatch(youWin);
}

// Gives each test a directory of its own and no selected store at the start. A test opens the file
// through Prefs::Use, closes it with Prefs::Use(nullptr), and then looks at the tables through Raw
// or RawCount, which use separate connections.
class MatchRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "records-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so it needs the string's own buffer. The
    // throw fails the test before its body runs on a directory that does not exist.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    Prefs::Use(nullptr);
    // This is static state that outlives a test, so a value left by an earlier one would carry
    // over.
    GameData::currentInning = 1;
  }
  void TearDown() override {
    // The store is let go before its directory is deleted beneath it.
    Prefs::Use(nullptr);
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path file() const { return dir_ / "prefs.db"; }

  // Runs `sql` on the file with a connection of its own, as another program would.
  void Raw(const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs all the statements in the string in turn and stops at the first that
    // fails. The message it allocates is ours to free, and freeing a null one does nothing.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
  }
  long long RawCount(const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // Stays -1 when the query cannot run, so a missing table is not mistaken for a count of 0.
    long long n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int64(s, 0);
    // The statement has to be finalized first, because sqlite3_close refuses while one is still
    // open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
  }
  // A store file with coins and a setting in it, closed again.
  void StoreWithProgress() {
    Prefs::Use(engine::OpenSqlitePrefs(file()));
    GameData::SetCoins(4321);
    Prefs::SetString(GameData::kSound, "Off");
    // Closing the store here leaves the file free for Raw to change.
    Prefs::Use(nullptr);
  }
  void ExpectProgressUntouched() {
    // Reopening makes the values come from the file and not from memory. The store stays open
    // until TearDown.
    Prefs::Use(engine::OpenSqlitePrefs(file()));
    EXPECT_EQ(GameData::GetCoins(), 4321);
    EXPECT_EQ(Prefs::GetString(GameData::kSound), "Off");
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(MatchRecordsTest, AFinishedMatchKeepsItsDeliveriesAndAnAbandonedOneIsDropped) {
  Prefs::Use(engine::OpenSqlitePrefs(file()));
  // Choosing "Bowl" is what makes youBatFirst false in the record below.
  Settings(3, "Bowl");
  // Preferences alone do not make a history: the settings are already written, yet the state is
  // Missing.
  EXPECT_EQ(MatchRecords::GetState(), MatchRecords::State::Missing);
  MatchRecords::BeginMatch();
  const DeliveryFact four = Ball(1, "Opener", "Quick", 4);
  MatchRecords::AddDelivery(four);
  MatchRecords::AddDelivery(Ball(1, "Opener", "Quick", 0, "caught"));
  MatchRecords::FinishMatch(true);

  // A second match left by the home button leaves nothing behind.
  MatchRecords::BeginMatch();
  MatchRecords::AddDelivery(Ball(1, "Someone", "Else", 6));
  // FinishMatch is not called for this match, so its delivery must not reach the file.
  MatchRecords::DropUnfinished();

  // Read back from the file, after the store has been closed and opened again.
  Prefs::Use(engine::OpenSqlitePrefs(file()));
  EXPECT_EQ(MatchRecords::GetState(), MatchRecords::State::Ready);
  // The latest match must be the finished one; its two deliveries and difficulty tell it from the
  // abandoned one.
  std::optional<MatchRecord> m = MatchRecords::Latest();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->finished);
  EXPECT_TRUE(m->youWin);
  EXPECT_EQ(m->difficulty, 3);
  EXPECT_FALSE(m->youBatFirst);
  ASSERT_EQ(m->deliveries.size(), 2u);
  const DeliveryFact& d = m->deliveries[0];
  EXPECT_EQ(d.striker, "Opener");
  EXPECT_EQ(d.nonStriker, "Opener II");
  EXPECT_EQ(d.runs, 4);
  ASSERT_TRUE(d.shot);
  EXPECT_FLOAT_EQ(d.shot->across, -12.5f);
  EXPECT_FLOAT_EQ(d.shot->along, 30.25f);
  EXPECT_EQ(m->deliveries[1].wicket, "caught");
  EXPECT_EQ(m->deliveries[1].fielder, "Cover Fielder");
  EXPECT_EQ(MatchRecords::Recent(20).size(), 1u);
}

TEST_F(MatchRecordsTest, TheLastFiftyKeepTheirDeliveriesAndOlderOnesOnlyTheirLineInTheBests) {
  Prefs::Use(engine::OpenSqlitePrefs(file()));
  // The first match holds the highest score and the best bowling of all.
  PlayMatch(1, 6, 3, true);
  // 51 matches follow the first, 52 in all, so the two oldest fall outside the last 50.
  for (int i = 1; i < 52; ++i) PlayMatch(2, 1, 1, false);
  Prefs::Use(nullptr);

  EXPECT_EQ(RawCount("SELECT count(*) FROM match_record"), 52);
  EXPECT_EQ(RawCount("SELECT count(DISTINCT match_id) FROM delivery_record"), 50);
  // Shows which matches lost their deliveries: if the first match has id 1, the oldest delivery
  // left belongs to id 3.
  EXPECT_EQ(RawCount("SELECT min(match_id) FROM delivery_record"),
            RawCount("SELECT min(id) FROM match_record") + 2);

  Prefs::Use(engine::OpenSqlitePrefs(file()));
  EXPECT_EQ(MatchRecords::Recent(20).size(), 20u);
  const MatchRecords::Bests b = MatchRecords::GetBests();
  EXPECT_EQ(b.matches, 52);
  ASSERT_TRUE(b.highestScore);
  // The first match has no deliveries left by now, so its 6 runs and 3 wickets can come only from
  // its line in match_record.
  EXPECT_EQ(b.highestScore->runs, 6);
  EXPECT_EQ(b.highestScore->name, "Opener");
  ASSERT_TRUE(b.bestBowling);
  EXPECT_EQ(b.bestBowling->wickets, 3);
  EXPECT_EQ(b.bestBowling->name, "Spinner");
  ASSERT_TRUE(b.mostSixes);
  EXPECT_EQ(b.mostSixes->sixes, 1);
  // Wins and losses are indexed by difficulty: the one win was at 1, the 51 losses at 2.
  EXPECT_EQ(b.wins[1], 1);
  EXPECT_EQ(b.losses[2], 51);
}

TEST_F(MatchRecordsTest, ANewerHistoryIsLeftAsItIsAndThisRunRecordsInMemory) {
  StoreWithProgress();
  // Besides the high version, match_record lacks the game's columns, so a read or write in the
  // usual shape would fail.
  Raw("CREATE TABLE records_version (version INTEGER NOT NULL);"
      "INSERT INTO records_version VALUES (99);"
      "CREATE TABLE match_record (id INTEGER PRIMARY KEY, shape_of_the_future TEXT);"
      "INSERT INTO match_record VALUES (1, 'unknown to this game');");

  Prefs::Use(engine::OpenSqlitePrefs(file()));
  EXPECT_EQ(MatchRecords::GetState(), MatchRecords::State::Newer);
  EXPECT_TRUE(MatchRecords::Recent(20).empty());
  EXPECT_FALSE(MatchRecords::Latest());
  PlayMatch(1, 4, 1, true);
  // This run's match reads back (its scorecard), from memory.
  ASSERT_EQ(MatchRecords::Recent(20).size(), 1u);
  // One ball in the first innings and one wicket in the second make two deliveries.
  EXPECT_EQ(MatchRecords::Latest()->deliveries.size(), 2u);
  Prefs::Use(nullptr);

  EXPECT_EQ(RawCount("SELECT version FROM records_version"), 99);
  // Still only the row inserted by hand; a saved match would have made it 2.
  EXPECT_EQ(RawCount("SELECT count(*) FROM match_record"), 1);
  EXPECT_EQ(RawCount("SELECT count(*) FROM sqlite_schema WHERE name = 'delivery_record'"), 0);
  ExpectProgressUntouched();
}

// One way a history can be broken: `sql` runs after kLooseTables has made the tables.
struct BrokenCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* sql;
};
// GoogleTest finds this by its name and argument types and prints the case's name instead of the
// struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

// Tables in the game's shape but without its types, as another writer could leave them.
constexpr const char* kLooseTables =
    "CREATE TABLE records_version (version);"
    "CREATE TABLE match_record (id INTEGER PRIMARY KEY, played, team, opponent, overs, "
    "difficulty, stadium, match_type, you_bat_first, finished, first_total, first_wickets, "
    "second_total, second_wickets, you_win, your_total, your_wickets, top_batsman, top_runs, "
    "top_balls, top_not_out, best_bowler, best_wickets, best_runs, sixes);"
    "CREATE TABLE delivery_record (match_id, seq, inning, batting, bowling, bowler, striker, "
    "non_striker, over_number, ball_number, runs, cell, wicket, fielder, no_ball, hit, total, "
    "wickets, total_balls, released, shot_across, shot_along);";
// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one MatchRecordsTest already has.
class BrokenHistoryTest : public MatchRecordsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenHistoryTest, ReadsAsNoRecordsAndIsSetAsideWhenTheNextMatchBegins) {
  StoreWithProgress();
  Raw(std::string(kLooseTables) + GetParam().sql);

  Prefs::Use(engine::OpenSqlitePrefs(file()));
  EXPECT_EQ(MatchRecords::GetState(), MatchRecords::State::Damaged);
  // Latest may return a match or nothing here, but it must not hand out deliveries from a broken
  // history.
  EXPECT_FALSE(MatchRecords::Latest() && !MatchRecords::Latest()->deliveries.empty());
  // This is the step that moves the old tables aside, so the state is Damaged before it and Ready
  // after.
  PlayMatch(1, 4, 0, true);
  EXPECT_EQ(MatchRecords::GetState(), MatchRecords::State::Ready);
  ASSERT_EQ(MatchRecords::Recent(20).size(), 1u);
  EXPECT_EQ(MatchRecords::Latest()->deliveries.size(), 1u);
  Prefs::Use(nullptr);

  // Kept aside for a look, not lost.
  EXPECT_EQ(RawCount("SELECT count(*) FROM sqlite_schema WHERE name = 'match_record_damaged'"), 1);
  ExpectProgressUntouched();
}

// The cases are text in the overs column, a sound match whose delivery has the wicket "stumped",
// two version rows that even agree, and an empty version table.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenHistoryTest,
    ::testing::Values(
        BrokenCase{"TextWhereANumberGoes",
                   "INSERT INTO records_version VALUES (1);"
                   "INSERT INTO match_record VALUES (1, '2026-01-02', 'India', 'Australia', "
                   "'two', 1, 1, 1, 1, 1, 10, 1, 8, 2, 1, 10, 1, 'Opener', 10, 6, 1, 'Quick', "
                   "2, 8, 1);"},
        BrokenCase{"AnUnknownWayOut",
                   "INSERT INTO records_version VALUES (1);"
                   "INSERT INTO match_record VALUES (1, '2026-01-02 10:00', 'India', "
                   "'Australia', 2, 1, 1, 1, 1, 1, 10, 1, 8, 2, 1, 10, 1, 'Opener', 10, 6, 1, "
                   "'Quick', 2, 8, 1);"
                   "INSERT INTO delivery_record VALUES (1, 1, 1, 'India', 'Australia', 'Quick', "
                   "'Opener', 'Other', 1, 1, 0, 'Out', 'stumped', '', 0, 0, 0, 1, 1, 2.5, NULL, "
                   "NULL);"},
        BrokenCase{"TwoVersions",
                   "INSERT INTO records_version VALUES (1); INSERT INTO records_version VALUES (1);"},
        BrokenCase{"NoVersionAtAll", ""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The cases step through the fallbacks: full name, initials before the surname, first initial
// only, surname alone, and a cut surname ending in a full stop. "M. A. Hebblethwaite" is 19
// characters, so a limit of 18 drops the middle initial.
TEST(ScorecardNames, LongNamesAreShortenedCleanly) {
  struct Case {
    const char* name;
    int chars;
    const char* fitted;
  } cases[] = {
      {"Vikram Sethuraman", 17, "Vikram Sethuraman"},
      {"Dinith Liyanapathirana", 20, "D. Liyanapathirana"},
      {"Pieter van Wyngaard", 17, "P. van Wyngaard"},
      {"Mary Anne Hebblethwaite", 19, "M. A. Hebblethwaite"},
      {"Mary Anne Hebblethwaite", 18, "M. Hebblethwaite"},
      {"Dinith Liyanapathirana", 15, "Liyanapathirana"},
      {"Dinith Liyanapathirana", 8, "Liyanap."},
      {"Cher", 3, "Ch."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.chars));
    const std::string fitted = FitName(c.name, c.chars);
    // size() counts bytes, which equals characters here because the names are plain ASCII.
    EXPECT_LE(static_cast<int>(fitted.size()), c.chars);
    EXPECT_EQ(fitted, c.fitted);
  }
  Scorecard::Batting caught;
  caught.out = true;
  caught.fielder = "Chathura Abeysekera";
  caught.bowler = "Supun Wanniarachchi";
  caught.howOut = "c Chathura Abeysekera b Supun Wanniarachchi";
  EXPECT_EQ(HowOutText(caught, 60), caught.howOut);
  // The full text is 43 characters and the one with initials 34, so a limit of 36 forces the
  // initials.
  EXPECT_EQ(HowOutText(caught, 36), "c C. Abeysekera b S. Wanniarachchi");
  // Even bare surnames need 28 characters, so at 26 something has to be cut. Only the limit and
  // the "c ... b ..." shape are checked, not the exact text.
  const std::string tight = HowOutText(caught, 26);
  EXPECT_LE(tight.size(), 26u);
  EXPECT_EQ(tight.rfind("c ", 0), 0u);
  EXPECT_NE(tight.find(" b "), std::string::npos);
}

}  // namespace
