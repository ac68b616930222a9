// The tournament: the draw and its fixtures, the points table with cricket's net run rate
// worked by hand, the knockouts it leads to, and the store that keeps it (read back whole,
// abandoned without touching anything else, moved aside when damaged).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/tournament.h"
#include "match_state/tournament_store.h"

namespace {

using engine::Prefs;

const std::vector<std::string> kTeams = {"India",     "Australia",   "England",  "Pakistan",
                                         "Sri Lanka", "New Zealand", "Zimbabwe", "Kenya",
                                         "Ireland",   "Nepal"};

TEST(TournamentDraw, TwoGroupsOfFiveWhereEveryPairMeetsOnceAndNoSidePlaysTwiceInARound) {
  // The numbers are overs, difficulty and the seed of the draw.
  const Tournament t = NewTournament("Kenya", 5, 2, 99, kTeams);
  ASSERT_EQ(t.fixtures.size(), static_cast<size_t>(kTournamentFixtures));
  std::set<std::string> all;
  for (const auto& g : t.groups) {
    EXPECT_EQ(g.size(), 5u);
    all.insert(g.begin(), g.end());
  }
  // Two groups of five whose union is all ten names can have no team in common, so this also shows
  // that nobody is drawn twice.
  EXPECT_EQ(all, std::set<std::string>(kTeams.begin(), kTeams.end()));

  std::set<std::pair<std::string, std::string>> pairs;
  std::map<std::pair<int, std::string>, int> perRound;
  for (const TournamentFixture& f : t.fixtures) {
    // Rounds 1 to 5 are the group matches. The later ones are the semi-finals and the final, which
    // have no sides until results fill them in.
    if (f.round > 5) {
      EXPECT_TRUE(f.home.empty() && f.away.empty()) << "knockout sides are known only later";
      continue;
    }
    const auto& group = t.groups[f.stage == "A" ? 0 : 1];
    EXPECT_NE(std::find(group.begin(), group.end(), f.home), group.end());
    EXPECT_NE(std::find(group.begin(), group.end(), f.away), group.end());
    // minmax puts the two names in alphabetical order, so India v Kenya and Kenya v India become
    // the same pair and the second would be refused.
    EXPECT_TRUE(pairs.insert(std::minmax(f.home, f.away)).second) << f.home << " v " << f.away;
    // A missing key starts at 0, so a side's first match in a round makes 1 and a second one would
    // make 2 and fail.
    EXPECT_EQ(++perRound[std::make_pair(f.round, f.home)], 1);
    EXPECT_EQ(++perRound[std::make_pair(f.round, f.away)], 1);
  }
  EXPECT_EQ(pairs.size(), 20u);  // ten pairs in each group of five

  const Tournament again = NewTournament("Kenya", 5, 2, 99, kTeams);
  EXPECT_EQ(again.groups, t.groups);
  // Another seed might give the same groups by chance, so five are tried and one different draw is
  // enough.
  bool anotherDraw = false;
  for (std::uint64_t seed = 100; seed < 105; ++seed)
    anotherDraw |= NewTournament("Kenya", 5, 2, seed, kTeams).groups != t.groups;
  EXPECT_TRUE(anotherDraw);

  // A list too short for two groups, or a player's team that is not in the list, gives a
  // tournament without fixtures rather than a partial draw.
  EXPECT_TRUE(NewTournament("Kenya", 5, 2, 1, {"Kenya", "Nepal"}).fixtures.empty());
  EXPECT_TRUE(NewTournament("Mars", 5, 2, 1, kTeams).fixtures.empty());
}

// Three group matches of 20 overs, worked by hand:
//   P 150/6 (20.0) beat Q 120 all out (15.0): Q's innings counts at its full 20 overs.
//   R 140/8 (20.0) lost to P 141/3 (16.2): a chase won early counts the 98 balls it took.
//   Q 100/9 (20.0) lost to R 101/5 (18.0).
TEST(TournamentTable, NetRunRateOfAHandMadeTable) {
  // Built by hand instead of drawn, so that the sides and results are known exactly. S and T have
  // no fixtures and stand in the table with nothing played.
  Tournament t;
  t.team = "P";
  t.overs = 20;
  t.groups[0] = {"P", "Q", "R", "S", "T"};
  auto fixture = [&](const std::string& home, const std::string& away) {
    TournamentFixture f;
    // Taken before the push, so the number equals the fixture's index, which is how RecordResult
    // is told which match was played.
    f.number = static_cast<int>(t.fixtures.size());
    f.stage = "A";
    f.home = home, f.away = away;
    t.fixtures.push_back(f);
  };
  fixture("P", "Q");
  fixture("R", "P");
  fixture("Q", "R");
  // The named side batted first and the first set of figures is its innings: runs, wickets, balls.
  // Here that is 150 for 6 off 120 balls, then 120 all out off 90.
  ASSERT_TRUE(RecordResult(t, 0, "P", {150, 6, 120}, {120, 10, 90}));
  ASSERT_TRUE(RecordResult(t, 1, "R", {140, 8, 120}, {141, 3, 98}));
  ASSERT_TRUE(RecordResult(t, 2, "Q", {100, 9, 120}, {101, 5, 108}));

  const std::vector<TournamentStanding> rows = Standings(t, 0);
  ASSERT_EQ(rows.size(), 5u);
  std::vector<std::string> order;
  for (const auto& r : rows) order.push_back(r.team);
  // Level on points, S and T (not yet played, 0.000) stand above Q's negative rate.
  EXPECT_EQ(order, (std::vector<std::string>{"P", "R", "S", "T", "Q"}));

  struct Expect {
    std::string team;
    int played, won, lost, points, runsFor, ballsFaced, runsAgainst, ballsBowled;
    double nrr;
  };
  // Overs are balls divided by six, so a rate is runs times six over balls. P scored 150 + 141 =
  // 291 off 120 + 98 = 218, and 291 times six is the 1746 below; against P stand 120 + 140 = 260
  // off 240, which is 6.5 an over.
  const Expect expected[] = {
      // 291 runs off 218 balls, 260 off 240: 8.00917 - 6.5
      {"P", 2, 2, 0, 4, 291, 218, 260, 240, 1746.0 / 218 - 6.5},
      // 241 off 228, 241 off 218
      {"R", 2, 1, 1, 2, 241, 228, 241, 218, 1446.0 / 228 - 1446.0 / 218},
      // 220 off 240 (bowled out at 15 overs, counted at 20), 251 off 228
      {"Q", 2, 0, 2, 0, 220, 240, 251, 228, 5.5 - 1506.0 / 228},
  };
  // Rows are found by team name, so these checks do not depend on the order tested above.
  for (const Expect& e : expected) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.team == e.team; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->played, e.played) << e.team;
    EXPECT_EQ(it->won, e.won) << e.team;
    EXPECT_EQ(it->lost, e.lost) << e.team;
    EXPECT_EQ(it->points, e.points) << e.team;
    EXPECT_EQ(it->runsFor, e.runsFor) << e.team;
    EXPECT_EQ(it->ballsFaced, e.ballsFaced) << e.team;
    EXPECT_EQ(it->runsAgainst, e.runsAgainst) << e.team;
    EXPECT_EQ(it->ballsBowled, e.ballsBowled) << e.team;
    EXPECT_NEAR(it->netRunRate, e.nrr, 1e-9) << e.team;
  }
  // The text has three decimals and keeps its sign, also for a positive rate: 1.50917 becomes
  // +1.509.
  EXPECT_EQ(NetRunRateText(1746.0 / 218 - 6.5), "+1.509");
  EXPECT_EQ(NetRunRateText(5.5 - 1506.0 / 228), "-1.105");
  // Balls are shown as overs and balls, not as a decimal fraction: 98 balls are 16 overs and 2
  // balls, so 16.2. A side that batted first wins by runs (150 - 120 = 30), a chasing side by the
  // wickets it has left (10 - 3 = 7).
  EXPECT_EQ(ResultLine(t.fixtures[0], 20), "P 150/6 (20.0), Q 120 all out (15.0): P won by 30 runs");
  EXPECT_EQ(ResultLine(t.fixtures[1], 20), "R 140/8 (20.0), P 141/3 (16.2): P won by 7 wickets");

  // A played fixture is not played again, and the side batting first must be one of its two.
  EXPECT_FALSE(RecordResult(t, 0, "P", {1, 0, 6}, {0, 0, 6}));
  // Only fixtures 0 to 2 exist here, so a number past the end is refused as well.
  EXPECT_FALSE(RecordResult(t, 5, "P", {1, 0, 6}, {0, 0, 6}));
}

// Every group match won by the side named first by `margin(f)` runs, so the table is known.
Tournament PlayedGroups(std::uint64_t seed) {
  Tournament t = NewTournament("India", 2, 1, seed, kTeams);
  for (const TournamentFixture& f : t.fixtures) {
    if (f.round <= 5) {
      // The home side bats first and the fixture number is the margin: fixture 7 is 27 against 20.
      // Fixture 0 is level at 20 each. The away side loses more wickets throughout.
      EXPECT_TRUE(RecordResult(t, f.number, f.home, {20 + f.number, 2, 12}, {20, 4, 12}));
    }
  }
  return t;
}

// The results go in the order of the bracket, because RecordResult itself fills in the later
// sides: the last group match settles the semi-finals and each semi-final settles one side of the
// final.
TEST(TournamentKnockouts, FirstOfOneGroupMeetsSecondOfTheOtherAndTheWinnersMeetInTheFinal) {
  Tournament t = PlayedGroups(5);
  const auto a = Standings(t, 0), b = Standings(t, 1);
  // These are references into the fixtures, not copies, so they show the tournament as it stands
  // now and hold only as long as the vector is not resized.
  const TournamentFixture& sf1 = t.fixtures[20];
  const TournamentFixture& sf2 = t.fixtures[21];
  EXPECT_EQ(sf1.home, a[0].team);
  EXPECT_EQ(sf1.away, b[1].team);
  EXPECT_EQ(sf2.home, b[0].team);
  EXPECT_EQ(sf2.away, a[1].team);
  // The twenty group matches are numbers 0 to 19, so the first semi-final is next.
  EXPECT_EQ(NextFixture(t), 20);
  EXPECT_FALSE(Champion(t));

  // A tied semi-final goes to the side that lost fewer wickets; a tie with as many down to
  // the better placed (home) side.
  ASSERT_TRUE(RecordResult(t, 20, sf1.home, {15, 5, 12}, {15, 2, 12}));
  // Both made 15, the home side for 5 wickets and the away side for 2, so the away side goes
  // through.
  EXPECT_EQ(t.fixtures[20].winner, sf1.away);
  // The away side bats first this time, which shows that a tie with 3 down each is settled by
  // being the home side and not by the order of batting.
  ASSERT_TRUE(RecordResult(t, 21, sf2.away, {15, 3, 12}, {15, 3, 12}));
  EXPECT_EQ(t.fixtures[21].winner, sf2.home);
  // The winner of the first semi-final becomes the home side of the final and the winner of the
  // second the away side.
  EXPECT_EQ(t.fixtures[22].home, sf1.away);
  EXPECT_EQ(t.fixtures[22].away, sf2.home);
  // The away side is all out for 9 and the home side passes it with 10 for 1, so the champion is
  // the side that batted second.
  ASSERT_TRUE(RecordResult(t, 22, t.fixtures[22].away, {9, 10, 10}, {10, 1, 7}));
  EXPECT_EQ(Champion(t), t.fixtures[22].home);
  EXPECT_TRUE(Finished(t));
  EXPECT_NE(BracketText(t).find("Champion: " + t.fixtures[22].home), std::string::npos);
}

TEST(TournamentTable, AGroupTieGivesAPointEach) {
  Tournament t = NewTournament("India", 2, 1, 3, kTeams);
  // A copy, so the names stay at hand while the result is recorded in the tournament.
  const TournamentFixture f = t.fixtures[0];
  // Level on 12 with 1 wicket down against 10. In a semi-final the wickets would decide; in a
  // group the match stays tied and has no winner.
  ASSERT_TRUE(RecordResult(t, 0, f.away, {12, 1, 12}, {12, 10, 11}));
  EXPECT_TRUE(t.fixtures[0].winner.empty());
  for (const auto& r : Standings(t, 0)) {
    if (r.team == f.home || r.team == f.away) {
      EXPECT_EQ(r.points, 1) << r.team;
    }
  }
  EXPECT_NE(ResultLine(t.fixtures[0], 2).find("tied"), std::string::npos);
}

// Each test gets a directory of its own with one preferences file in it. Opening and closing the
// store in the middle of a test makes the next read come from that file and not from what is held
// in memory.
class TournamentStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tournament-XXXXXX").string();
    // mkdtemp creates the directory and writes its real name over the XXXXXX in the same string,
    // which is why the string is kept only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    Prefs::Use(nullptr);
  }
  void TearDown() override {
    // The store is let go before its file is deleted. The error code keeps a failed clean-up from
    // throwing.
    Prefs::Use(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path file() const { return dir_ / "prefs.db"; }
  void Open() { Prefs::Use(engine::OpenSqlitePrefs(file())); }

  // Runs SQL over a connection of its own, past the store. The tests close the store first, so the
  // two do not hold the file at once.
  void Raw(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << "\n" << sql;
    // Freeing a null message does nothing, so this needs no check when the statement succeeded.
    sqlite3_free(error);
    sqlite3_close(db);
  }
  long long RawCount(const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // Stays -1 when the query cannot run, for example when its table is missing. A count of 0
    // therefore means that the table is there and empty.
    long long n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
  }
  // Coins, a setting and one finished match in the records: what must outlive the tournament.
  void StoreWithProgress() {
    Open();
    GameData::SetCoins(4321);
    Prefs::SetString(GameData::kSound, "Off");
    GameData::SetYourCurrentTeam("India");
    GameData::SetOppCurrentTeam("Australia");
    MatchRecords::BeginMatch();
    MatchRecords::FinishMatch(true);
    // Closed so that what was stored has to come from the file when ExpectProgressUntouched opens
    // it again.
    Prefs::Use(nullptr);
  }
  void ExpectProgressUntouched() {
    Open();
    EXPECT_EQ(GameData::GetCoins(), 4321);
    EXPECT_EQ(Prefs::GetString(GameData::kSound), "Off");
    EXPECT_EQ(MatchRecords::Recent(10).size(), 1u);
    Prefs::Use(nullptr);
  }

 private:
  std::filesystem::path dir_;
};

// Everything a page shows of a tournament, as text.
std::string Summary(const Tournament& t) {
  // Two tournaments are compared through this text, so a field that is not written here would not
  // be noticed if it were lost in the store.
  std::string s = t.team + " " + std::to_string(t.overs) + " " + std::to_string(t.difficulty) +
                  " " + std::to_string(t.seed) + "\n";
  for (const TournamentFixture& f : t.fixtures) {
    s += f.stage + " " + f.home + " v " + f.away + ": " + ResultLine(f, t.overs) + " #" +
         std::to_string(f.recordId) + "\n";
    for (const TournamentCardLine& l : f.card)
      s += "  " + std::to_string(l.inning) + (l.batting ? " bat " : " bowl ") + l.name + " " +
           l.howOut + " " + std::to_string(l.runs) + "/" + std::to_string(l.balls) + "/" +
           std::to_string(l.fours) + "/" + std::to_string(l.sixes) + "/" +
           std::to_string(l.wickets) + "\n";
  }
  return s + StandingsText(t, 0) + StandingsText(t, 1) + BracketText(t);
}

TEST_F(TournamentStoreTest, ATournamentReadsBackWholeAfterTheFileIsClosed) {
  Open();
  EXPECT_FALSE(TournamentStore::Load());
  // The seed has its top bit set and is larger than a signed 64-bit integer can hold, which is the
  // widest integer SQLite stores. It has to come back unchanged all the same.
  Tournament t = NewTournament("India", 2, 3, 0xFEDCBA9876543210ull, kTeams);
  ASSERT_TRUE(TournamentStore::Begin(t));
  // The card has one batting and one bowling line, so both kinds are read back, and 42 is the
  // number of the match's record.
  ASSERT_TRUE(RecordResult(t, 0, t.fixtures[0].away, {17, 2, 12}, {18, 1, 9},
                           {{1, true, "Opener Name", "c Long Leg b Quick", 9, 6, 1, 0, 0},
                            {2, false, "Quick", "", 18, 9, 0, 0, 1}},
                           42));
  // RecordResult changes only the tournament in memory; this writes the fixture to the store.
  ASSERT_TRUE(TournamentStore::SaveResult(t, 0));
  Prefs::Use(nullptr);

  Open();
  const std::optional<Tournament> back = TournamentStore::Load();
  ASSERT_TRUE(back);
  EXPECT_EQ(Summary(*back), Summary(t));
  // Fixture 0 was read back as played, so the next one is number 1.
  EXPECT_EQ(NextFixture(*back), 1);
}

TEST_F(TournamentStoreTest, AbandonRemovesTheTournamentAndNothingElse) {
  StoreWithProgress();
  Open();
  Tournament won = PlayedGroups(8);
  // Put the player's side in the final and let it win, for a tournament won.
  won.team = won.fixtures[20].home;
  // The group matches were played before Begin, so it has to store a tournament that is already
  // under way.
  ASSERT_TRUE(TournamentStore::Begin(won));
  ASSERT_TRUE(RecordResult(won, 20, won.fixtures[20].home, {30, 1, 12}, {10, 10, 8}));
  ASSERT_TRUE(RecordResult(won, 21, won.fixtures[21].home, {30, 1, 12}, {10, 10, 8}));
  ASSERT_TRUE(RecordResult(won, 22, won.team, {30, 1, 12}, {10, 10, 8}));
  ASSERT_TRUE(TournamentStore::SaveResult(won, 22));
  EXPECT_EQ(TournamentStore::TournamentsWon(), 1);

  Tournament next = NewTournament("Nepal", 5, 1, 2, kTeams);
  // Begun while the won tournament is still stored. The counts of 0 after Abandon cover the rows
  // of both.
  ASSERT_TRUE(TournamentStore::Begin(next));
  ASSERT_TRUE(RecordResult(next, 0, next.fixtures[0].home, {30, 1, 30}, {10, 10, 8}));
  ASSERT_TRUE(TournamentStore::SaveResult(next, 0));
  ASSERT_TRUE(TournamentStore::Abandon());
  EXPECT_FALSE(TournamentStore::Load());
  Prefs::Use(nullptr);

  EXPECT_EQ(RawCount("SELECT count(*) FROM tournament_fixture"), 0);
  EXPECT_EQ(RawCount("SELECT count(*) FROM tournament_card"), 0);
  // The win is kept in a table of its own, so abandoning a later tournament does not take it away.
  EXPECT_EQ(RawCount("SELECT count(*) FROM tournament_won"), 1);
  ExpectProgressUntouched();
}

struct DamagedCase {
  const char* name;
  const char* sql;
};
// GoogleTest finds this by the type's namespace and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedTournamentTest : public TournamentStoreTest,
                              public ::testing::WithParamInterface<DamagedCase> {};

// A good tournament is written and closed, then damaged directly in the file, so that the store
// meets the damage when it next opens.
TEST_P(DamagedTournamentTest, IsMovedAsideAndTheRestOfTheStoreIsUntouched) {
  StoreWithProgress();
  Open();
  ASSERT_TRUE(TournamentStore::Begin(NewTournament("India", 2, 1, 11, kTeams)));
  Prefs::Use(nullptr);
  Raw(GetParam().sql);

  Open();
  EXPECT_FALSE(TournamentStore::Load());
  // A new one can begin at once.
  EXPECT_TRUE(TournamentStore::Begin(NewTournament("Kenya", 2, 1, 12, kTeams)));
  // Stops the test if nothing loads, since the next line reads through the result.
  ASSERT_TRUE(TournamentStore::Load());
  EXPECT_EQ(TournamentStore::Load()->team, "Kenya");
  Prefs::Use(nullptr);

  // sqlite_schema lists the tables of the file. The damaged fixtures are kept under another name,
  // which leaves the usual name free for the new tournament.
  EXPECT_EQ(RawCount("SELECT count(*) FROM sqlite_schema WHERE name = 'tournament_fixture_damaged'"), 1);
  ExpectProgressUntouched();
}

// Each case breaks a different thing that Load relies on: the version row, the full run of
// fixtures, the names in the groups, the column types, and a played fixture's link to its two
// sides. The function at the end turns the case's name into the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTournamentTest,
    ::testing::Values(
        DamagedCase{"NoVersion", "DELETE FROM tournament_version;"},
        DamagedCase{"AMissingFixture", "DELETE FROM tournament_fixture WHERE number = 7;"},
        DamagedCase{"AStrangerInTheGroups", "UPDATE tournament SET group_a = 'Mars|Venus';"},
        DamagedCase{"LooseTypes",
                    "DROP TABLE tournament_fixture;"
                    "CREATE TABLE tournament_fixture (number, round, stage, home, away, played);"
                    "INSERT INTO tournament_fixture VALUES ('one', 1, 'A', 'India', 'Kenya', 0);"},
        DamagedCase{"APlayedFixtureWithoutItsSides",
                    "UPDATE tournament_fixture SET played = 1, batted_first = 'Nobody' "
                    "WHERE number = 3;"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
