// The tournament page by taps: started from the title page, the other sides' matches before
// yours played aside, PLAY on to the toss with no fee, your finished match taken into the
// tournament when the menu is back; ABANDON asks first and removes the tournament alone.

#include "frontend/session/tournament_match.h"
#include "match_state/match_records.h"
#include "match_state/tournament_store.h"
#include "menu/tournament_page.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

constexpr const char* kPage = "Canvas/TournamentPage";

class TournamentPageTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    frontend::session::InstallTournamentPlayer();
  }
  void TearDown() override {
    TournamentPage::playAside = {};
    MenuSceneTest::TearDown();
  }
  std::string In(const std::string& path) const { return std::string(kPage) + "/" + path; }
  // Title -> tournament page -> a 2-over tournament started; the other sides' matches before
  // your first played.
  void StartTournament() {
    Tap("Canvas/TitlePage/TournamentHolder/TournamentBtn");
    Settle();
    ASSERT_EQ(menu->currentPage, "Tournament");
    ASSERT_TRUE(NodeAt(In("Setup"))->activeInHierarchy());
    Tap(In("Setup/Overs2"));
    Tap(In("Setup/StartBtn"));
    for (int i = 0; i < 20 && !menu->tournament->YourNextFixture(); ++i) Step(2);
    ASSERT_TRUE(menu->tournament->YourNextFixture());
  }
  static int Played(const Tournament& t) {
    int n = 0;
    for (const TournamentFixture& f : t.fixtures) n += f.played;
    return n;
  }
};

// The match the match scene would record: the player's side bats first and scores `runs`.
long long RecordMatch(int runs) {
  MatchRecords::BeginMatch();
  DeliveryFact d;
  d.batting = GameData::GetYourCurrentTeam();
  d.bowling = GameData::GetOppCurrentTeam();
  d.striker = "Opener";
  d.nonStriker = "Partner";
  d.bowler = "Quick";
  d.hit = true;
  d.runs = runs;
  d.total = runs;
  d.totalBalls = 1;
  MatchRecords::AddDelivery(d);
  MatchRecords::FinishMatch(true);
  return MatchRecords::Latest()->id;
}

TEST_F(TournamentPageTest, YourMatchGoesToTheTossAndIntoTheTournamentWhenTheMenuIsBack) {
  GameData::SetCoins(300);
  EnterMenu();
  StartTournament();
  const Tournament drawn = *menu->tournament->tournament;
  const int yours = *menu->tournament->YourNextFixture();
  EXPECT_EQ(Played(drawn), yours) << "every fixture before yours, and no other, is played";
  EXPECT_EQ(Played(*TournamentStore::Load()), yours);
  EXPECT_TRUE(MatchRecords::Recent(5).empty()) << "the other sides' matches stay out of the records";
  EXPECT_EQ(GameData::GetCoins(), 300);

  Tap(In("Hub/PlayBtn"));
  Settle();
  EXPECT_EQ(menu->currentPage, "Toss");
  const TournamentFixture& f = drawn.fixtures[static_cast<size_t>(yours)];
  EXPECT_EQ(GameData::GetYourCurrentTeam(), drawn.team);
  EXPECT_EQ(GameData::GetOppCurrentTeam(), f.home == drawn.team ? f.away : f.home);
  EXPECT_EQ(GameData::GetCurrentOvers(), 2);
  EXPECT_TRUE(menu->feeWaived);

  // The match as the match scene leaves it, then the menu again.
  GameData::YouChoose("Bat");
  const long long id = RecordMatch(4);
  EnterMenu();
  Settle();
  EXPECT_EQ(menu->currentPage, "Tournament");
  const Tournament after = *TournamentStore::Load();
  const TournamentFixture& done = after.fixtures[static_cast<size_t>(yours)];
  EXPECT_TRUE(done.played);
  EXPECT_EQ(done.recordId, id);
  EXPECT_EQ(done.battedFirst, drawn.team);
  EXPECT_EQ(done.first.runs, 4);
  EXPECT_EQ(done.winner, drawn.team);
  EXPECT_FALSE(engine::Prefs::HasKey(TournamentPage::kPendingFixture));
  // Taken once: the menu shown again does not count it twice.
  EnterMenu();
  Settle();
  EXPECT_EQ(menu->currentPage, "Title");
  EXPECT_EQ(TournamentStore::Load()->fixtures[static_cast<size_t>(yours)].recordId, id);

  // The table shows it, and the back key leaves for the title page.
  Tap("Canvas/TitlePage/TournamentHolder/TournamentBtn");
  Settle();
  Tap(In("Hub/TabTABLE"));
  bool found = false;
  for (const auto& group : menu->tournament->table)
    for (const auto& line : group)
      if (line[0]->text.find(drawn.team) != std::string::npos) {
        found = true;
        EXPECT_EQ(line[1]->text, "1");  // played
        EXPECT_EQ(line[4]->text, "2");  // points
      }
  EXPECT_TRUE(found);
  Back();
  Settle();
  EXPECT_EQ(menu->currentPage, "Title");
}

TEST_F(TournamentPageTest, AbandonAsksFirstAndRemovesTheTournamentAlone) {
  GameData::SetCoins(300);
  GameData::SetYourCurrentTeam("India");
  GameData::SetOppCurrentTeam("Australia");
  RecordMatch(6);
  EnterMenu();
  StartTournament();
  Tap(In("Hub/AbandonBtn"));
  ASSERT_TRUE(NodeAt(In("Confirm"))->activeInHierarchy());
  Tap(In("Confirm/Box/NoBtn"));
  EXPECT_FALSE(NodeAt(In("Confirm"))->activeInHierarchy());
  EXPECT_TRUE(TournamentStore::Load());

  Tap(In("Hub/AbandonBtn"));
  Tap(In("Confirm/Box/YesBtn"));
  EXPECT_FALSE(TournamentStore::Load());
  EXPECT_TRUE(NodeAt(In("Setup"))->activeInHierarchy());
  EXPECT_EQ(GameData::GetCoins(), 300);
  EXPECT_EQ(MatchRecords::Recent(5).size(), 1u);
}

// A match aside that cannot be played is tried once and said plainly; the page neither plays it
// again every frame nor pretends it was played, and ABANDON still answers.
TEST_F(TournamentPageTest, AMatchAsideThatCannotBePlayedIsTriedOnceAndSaid) {
  EnterMenu();
  StartTournament();
  TournamentPage& page = *menu->tournament;
  int tries = 0;
  TournamentPage::playAside = [&](Tournament&, int) {
    ++tries;
    return false;
  };
  // Someone else's side: every match left is one to play aside.
  page.tournament->team = "Nowhere";
  const int before = Played(*page.tournament);
  Step(120);
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(Played(*page.tournament), before);
  EXPECT_NE(page.nextTxt->text.find("A MATCH COULD NOT BE PLAYED"), std::string::npos);
  EXPECT_FALSE(NodeAt(In("Hub/Progress"))->activeInHierarchy());
  Tap(In("Hub/AbandonBtn"));
  EXPECT_TRUE(NodeAt(In("Confirm"))->activeInHierarchy());
}

}  // namespace
}  // namespace menu_test
