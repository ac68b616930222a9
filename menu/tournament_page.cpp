/*
 * Takes a tournament from its setup, through fixtures, table, bracket and score cards, to the cup.
 * Show loads the stored tournament and picks the first view; ShowView and Refresh switch the
 * panels and call the matching Fill method. Update plays the matches that do not involve the
 * player, one a frame, until the player's turn comes. OnPlay leaves the match settings and two
 * pending keys behind before the menu takes over, and TakeFinishedMatch uses those keys to credit
 * the result. While `tournament` is empty only the Setup view may be shown, because the other
 * views read it unchecked.
 */
#include "menu/tournament_page.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/messages.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "match_state/match_records.h"
#include "match_state/scorecard.h"
#include "match_state/tournament_rules.h"
#include "match_state/tournament_store.h"
#include "menu/menu.h"
#include "menu/records_page.h"

namespace {

// The only lengths OnOvers accepts, in the order of `oversFaces`.
constexpr int kOvers[4] = {2, 5, 10, 20};

void Set(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

void SetActive(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// An innings that lost all its wickets shows runs alone: 28 all out is "28", while 31 for 2 is
// "31/2".
std::string Score(const TournamentInnings& i) {
  return i.wickets >= kAllOutWickets ? std::to_string(i.runs)
                                     : std::to_string(i.runs) + "/" + std::to_string(i.wickets);
}

// "India 31/2 (2.0) · Australia 28/5 (2.0)": the short line under a fixture.
std::string ShortResult(const TournamentFixture& f) {
  if (!f.played) return "to play";
  // The fixture stores only who batted first; the side batting second is whichever of home and
  // away that was not.
  const std::string& second = f.battedFirst == f.home ? f.away : f.home;
  std::string line = f.battedFirst + " " + Score(f.first) + " (" + OversText(f.first.balls) +
                     "), " + second + " " + Score(f.second) + " (" + OversText(f.second.balls) +
                     ")";
  return line + (f.winner.empty() ? ": tied" : ": " + f.winner + " won");
}

// A side still to be decided has an empty name and shows as "?".
std::string Sides(const TournamentFixture& f) {
  return (f.home.empty() ? "?" : f.home) + " v " + (f.away.empty() ? "?" : f.away);
}

}  // namespace

void TournamentPage::Register(engine::Messages& m) {
  m.Add("OnTeamNext", &TournamentPage::OnTeamNext);
  m.Add("OnTeamPrevious", &TournamentPage::OnTeamPrevious);
  m.Add("OnOvers", &TournamentPage::OnOvers);
  m.Add("OnLevel", &TournamentPage::OnLevel);
  m.Add("OnStart", &TournamentPage::OnStart);
  m.Add("OnTab", &TournamentPage::OnTab);
  m.Add("OnRoundNext", &TournamentPage::OnRoundNext);
  m.Add("OnRoundPrevious", &TournamentPage::OnRoundPrevious);
  m.Add("OnFixtureRow", &TournamentPage::OnFixtureRow);
  m.Add("OnCardBack", &TournamentPage::OnCardBack);
  m.Add("OnPlay", &TournamentPage::OnPlay);
  m.Add("OnAbandon", &TournamentPage::OnAbandon);
  m.Add("OnAbandonYes", &TournamentPage::OnAbandonYes);
  m.Add("OnAbandonNo", &TournamentPage::OnAbandonNo);
  m.Add("OnNewTournament", &TournamentPage::OnNewTournament);
}

// Starts the page afresh, dropping any half-done run of other matches and any earlier failure.
// With no stored tournament it opens the setup on the team last played with, or on the first team
// if that one is not in the list.
void TournamentPage::Show(const std::vector<std::string>& teamsInOrder) {
  shown = true;
  teams = teamsInOrder;
  tournament = TournamentStore::Load();
  asideDone = asideTotal = 0;
  asideWaited = false;
  asideFailed = -1;  // shown again: the player asks for it once more
  SetActive(confirm, false);
  if (!tournament) {
    const std::string stored = GameData::GetYourCurrentTeam();
    const auto it = std::find(teams.begin(), teams.end(), stored);
    teamIndex = it == teams.end() ? 0 : static_cast<int>(it - teams.begin());
    ShowView(View::Setup);
    return;
  }
  ShowView(Finished(*tournament) ? View::Cup : View::Fixtures);
}

// Empty when the next match in playing order belongs to two other teams, even if the player has a
// later one. This keeps the player from playing ahead of the schedule.
std::optional<int> TournamentPage::YourNextFixture() const {
  if (!tournament) return std::nullopt;
  const std::optional<int> next = NextFixture(*tournament);
  if (!next || !tournament->Involves(tournament->fixtures[static_cast<size_t>(*next)]))
    return std::nullopt;
  return next;
}

// Works in steps over several frames: count the matches to play, let one frame pass, then play one
// match a frame. It does nothing while the page is hidden, in setup or after the final.
void TournamentPage::Update() {
  if (!shown || !tournament || view == View::Setup || Finished(*tournament)) return;
  const std::optional<int> next = NextFixture(*tournament);
  // It is the player's turn, or nothing is left. The counters are cleared and the page redrawn
  // once; later frames find `asideTotal` at 0 and leave at once.
  if (!next || YourNextFixture()) {
    if (asideTotal) {
      asideDone = asideTotal = 0;
      Refresh();
    }
    return;
  }
  if (!playAside || *next == asideFailed) return;
  if (!asideTotal) {
    // How many stand between here and your next match (or the end).
    for (int n = *next; n < static_cast<int>(tournament->fixtures.size()); ++n) {
      // If fixtures 4 and 5 are for other teams and 6 is the player's, the total is 2. An
      // undecided fixture also ends the count, since it cannot yet be told whether the player will
      // be in it.
      const TournamentFixture& f = tournament->fixtures[static_cast<size_t>(n)];
      if (tournament->Involves(f) || f.home.empty()) break;
      ++asideTotal;
    }
    // A total of 0 would send every frame back to counting and no match would be played.
    asideTotal = std::max(asideTotal, 1);
    asideWaited = false;
    FillHub();
    return;
  }
  // A frame with the bar drawn first, then one match a frame.
  if (!asideWaited) {
    asideWaited = true;
    return;
  }
  if (!playAside(*tournament, *next)) {
    // Said once and left there: played again every frame it would only fail again, and the
    // page would never come back to the player.
    asideFailed = *next;
    asideDone = asideTotal = 0;
    std::fprintf(stderr, "tournament: match %d (%s) could not be played\n", *next,
                 Sides(tournament->fixtures[static_cast<size_t>(*next)]).c_str());
    Refresh();
    return;
  }
  ++asideDone;
  // At the end of a run both counters return to 0, so if the next match is again not the player's,
  // the following frame counts a new run.
  if (asideDone >= asideTotal) asideDone = asideTotal = 0;
  Refresh();
}

// Opening the fixtures jumps to the round of the next match, or to the last round when all are
// played. Code that must keep the round on show sets `view` and calls Refresh instead.
void TournamentPage::ShowView(View v) {
  view = v;
  if (v == View::Fixtures) {
    const std::optional<int> next = tournament ? NextFixture(*tournament) : std::nullopt;
    shownRound = next ? tournament->fixtures[static_cast<size_t>(*next)].round : kTournamentRounds;
  }
  Refresh();
}

void TournamentPage::Refresh() {
  SetActive(setup, view == View::Setup);
  SetActive(hub, view != View::Setup);
  SetActive(fixturesView, view == View::Fixtures);
  SetActive(tableView, view == View::Table);
  SetActive(bracketView, view == View::Bracket);
  SetActive(cardView, view == View::Card);
  SetActive(cupView, view == View::Cup);
  // Tab i stands for the View whose value is i + 1, so the order of `tabFaces` and that of the
  // enum must agree.
  for (size_t i = 0; i < tabFaces.size(); ++i)
    if (tabFaces[i])
      tabFaces[i]->sprite =
          (static_cast<int>(i) == static_cast<int>(view) - 1) ? selectedFace : normalFace;
  // Setup returns early because the hub is hidden there. Card fills nothing here: OnFixtureRow has
  // already filled it, as only it knows which fixture was tapped.
  switch (view) {
    case View::Setup: FillSetup(); return;
    case View::Fixtures: FillFixtures(); break;
    case View::Table: FillTable(); break;
    case View::Bracket: FillBracket(); break;
    case View::Card: break;
    case View::Cup: FillCup(); break;
  }
  FillHub();
}

void TournamentPage::FillSetup() {
  Set(subtitleTxt, "CHOOSE YOUR TEAM, THE OVERS AND THE LEVEL");
  // The remainder keeps the index inside the list.
  Set(teamTxt, teams.empty() ? "" : teams[static_cast<size_t>(teamIndex) % teams.size()]);
  for (int i = 0; i < 4; ++i)
    if (oversFaces[static_cast<size_t>(i)])
      oversFaces[static_cast<size_t>(i)]->sprite = kOvers[i] == overs ? selectedFace : normalFace;
  for (int i = 0; i < 3; ++i)
    if (levelFaces[static_cast<size_t>(i)])
      levelFaces[static_cast<size_t>(i)]->sprite = i + 1 == difficulty ? selectedFace : normalFace;
}

void TournamentPage::FillHub() {
  if (!tournament) return;
  const Tournament& t = *tournament;
  Set(subtitleTxt, t.team + "  -  " + std::to_string(t.overs) + " OVERS  -  " +
                       RecordsPage::DifficultyName(t.difficulty));
  const std::optional<int> next = NextFixture(t);
  const std::optional<int> yours = YourNextFixture();
  SetActive(playBtn, yours.has_value());
  SetActive(abandonBtn, !Finished(t));
  SetActive(newBtn, Finished(t));
  // Requiring a total above 0 also guards the division for the bar below.
  const bool playing = next && !yours && asideTotal > 0;
  SetActive(progress, playing);
  if (playing) {
    // The text names the match under way and the bar shows those finished: with 2 of 5 done it
    // reads "3/5" and the bar stands at 0.4.
    Set(progressTxt, "PLAYING THE OTHER MATCHES " + std::to_string(asideDone + 1) + "/" +
                         std::to_string(asideTotal));
    if (progressFill) progressFill->fillAmount = static_cast<float>(asideDone) / asideTotal;
  }
  if (yours) {
    const TournamentFixture& f = t.fixtures[static_cast<size_t>(*yours)];
    Set(nextTxt, "NEXT: " + StageName(f.stage) + "\n" + Sides(f));
  } else if (Finished(t)) {
    Set(nextTxt, "CHAMPIONS: " + Champion(t).value_or(""));
  } else if (next && *next == asideFailed) {
    // Update leaves this fixture alone until Show clears `asideFailed`, so the message stays up.
    Set(nextTxt, "A MATCH COULD NOT BE PLAYED\n" +
                     Sides(t.fixtures[static_cast<size_t>(*next)]));
  } else if (next && !playAside) {
    Set(nextTxt, "THE OTHER MATCHES CANNOT BE PLAYED HERE");
  } else {
    Set(nextTxt, "YOUR TOURNAMENT IS OVER");
  }
}

void TournamentPage::FillFixtures() {
  const Tournament& t = *tournament;
  // Rounds 1 to 5 are the groups, 6 the semi-finals, and the one after them the final.
  const std::string stage = shownRound <= 5   ? "GROUP MATCHES"
                            : shownRound == 6 ? "SEMI-FINALS"
                                              : "FINAL";
  Set(roundTxt, shownRound <= 5 ? "ROUND " + std::to_string(shownRound) + " - " + stage : stage);
  // Your match of the round first, then the rest in the order they are played.
  std::vector<int> order;
  // `number` is used as an index into `fixtures` here and in the rows, so each fixture's number
  // must equal its position.
  for (const TournamentFixture& f : t.fixtures)
    if (f.round == shownRound) order.push_back(f.number);
  // A stable partition keeps the playing order within both parts: {5, 6, 7, 8} with the player in
  // 7 becomes {7, 5, 6, 8}.
  std::stable_partition(order.begin(), order.end(),
                        [&](int n) { return t.Involves(t.fixtures[static_cast<size_t>(n)]); });
  for (int r = 0; r < kFixtureRows; ++r) {
    const bool any = r < static_cast<int>(order.size());
    // -1 marks a row with no fixture, and OnFixtureRow ignores a tap on it.
    rowFixture[static_cast<size_t>(r)] = any ? order[static_cast<size_t>(r)] : -1;
    FixtureRow& row = rows[static_cast<size_t>(r)];
    SetActive(row.node, any);
    if (!any) continue;
    const TournamentFixture& f = t.fixtures[static_cast<size_t>(order[static_cast<size_t>(r)])];
    Set(row.match, Sides(f) + "  -  " + StageName(f.stage) + (t.Involves(f) ? "  (YOURS)" : ""));
    Set(row.result, ShortResult(f));
  }
}

void TournamentPage::FillTable() {
  const Tournament& t = *tournament;
  const char* heads[6] = {"", "P", "W", "L", "PTS", "NRR"};
  for (int g = 0; g < 2; ++g) {
    auto& lines = table[static_cast<size_t>(g)];
    for (int c = 0; c < 6; ++c)
      Set(lines[0][static_cast<size_t>(c)], c == 0 ? StageName(g == 0 ? "A" : "B") : heads[c]);
    const std::vector<TournamentStanding> rowsOf = Standings(t, g);
    for (int r = 0; r < 5; ++r) {
      auto& line = lines[static_cast<size_t>(r + 1)];
      if (r >= static_cast<int>(rowsOf.size())) continue;
      const TournamentStanding& s = rowsOf[static_cast<size_t>(r)];
      Set(line[0], std::to_string(r + 1) + ". " + s.team);
      Set(line[1], std::to_string(s.played));
      Set(line[2], std::to_string(s.won));
      Set(line[3], std::to_string(s.lost));
      Set(line[4], std::to_string(s.points));
      Set(line[5], NetRunRateText(s.netRunRate));
      // The other teams are set back to white because a line may have held the player's team
      // before the standings moved.
      for (engine::Text* cell : line)
        if (cell) cell->color = s.team == t.team ? engine::Color{1, 0.82f, 0.2f, 1} : engine::Color::White();
    }
  }
}

void TournamentPage::FillBracket() {
  const Tournament& t = *tournament;
  const char* stages[3] = {"SF1", "SF2", "F"};
  for (int i = 0; i < 3; ++i) {
    const TournamentFixture* f = nullptr;
    // Matches are found by stage name, not by position.
    for (const TournamentFixture& x : t.fixtures)
      if (x.stage == stages[i]) f = &x;
    if (!f) continue;
    std::string text = StageName(f->stage) + "\n" + Sides(*f);
    text += f->played ? "\n" + f->winner + " won" : "\nto play";
    // Until a semi-final has its sides, the text tells which group places will fill it.
    if (i < 2 && f->home.empty()) text += i == 0 ? "\n(1st A v 2nd B)" : "\n(1st B v 2nd A)";
    Set(bracket[static_cast<size_t>(i)], text);
  }
  const std::optional<std::string> champion = Champion(t);
  Set(championTxt, champion ? "CHAMPIONS: " + *champion : "");
}

void TournamentPage::FillCard(int number) {
  const Tournament& t = *tournament;
  const TournamentFixture& f = t.fixtures[static_cast<size_t>(number)];
  // The stage and the margin; the scores stand over each innings below.
  const std::string result = ResultLine(f, t.overs);
  // Only the part after the last ": " is kept, and + 2 skips the colon and the space. A line
  // without one is shown whole.
  const size_t margin = result.rfind(": ");
  Set(cardTitleTxt, StageName(f.stage) + " - " +
                        (margin == std::string::npos ? result : result.substr(margin + 2)));
  const std::string& second = f.battedFirst == f.home ? f.away : f.home;
  for (int inning = 1; inning <= 2; ++inning) {
    auto& lines = card[static_cast<size_t>(inning - 1)];
    std::vector<std::string> text;
    const TournamentInnings& in = inning == 1 ? f.first : f.second;
    // Each innings is built as one list: the score, the batting lines, the BOWLING heading, then
    // the bowlers as overs-runs-wickets. A batter's dismissal is not shown, only "not out".
    text.push_back((inning == 1 ? f.battedFirst : second) + "  " + Score(in) + " (" +
                   OversText(in.balls) + " ov)");
    for (const TournamentCardLine& l : f.card)
      if (l.inning == inning && l.batting)
        text.push_back(FitName(l.name, 16) + "  " + std::to_string(l.runs) + " (" +
                       std::to_string(l.balls) + ")  " + (l.howOut == "not out" ? "not out" : ""));
    text.push_back("BOWLING");
    for (const TournamentCardLine& l : f.card)
      if (l.inning == inning && !l.batting)
        text.push_back(FitName(l.name, 16) + "  " + OversText(l.balls) + "-" +
                       std::to_string(l.runs) + "-" + std::to_string(l.wickets));
    // Lines beyond kCardLines are dropped, and a shorter card blanks the rest, which clears the
    // card shown before.
    for (int i = 0; i < kCardLines; ++i)
      Set(lines[static_cast<size_t>(i)], i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : "");
  }
}

void TournamentPage::FillCup() {
  const Tournament& t = *tournament;
  const std::string champion = Champion(t).value_or("");
  Set(cupTeamTxt, champion);
  std::string line;
  if (champion == t.team) {
    // The prize is only named here; this method adds no coins.
    line = "YOU WON THE CUP!  +" + std::to_string(kCupPrize) + " COINS";
  } else {
    // The latest round with the player's team in it tells where they went out: 7 the final, 6 a
    // semi-final, anything earlier the groups.
    int furthest = 0;
    for (const TournamentFixture& f : t.fixtures)
      if (t.Involves(f)) furthest = std::max(furthest, f.round);
    line = furthest == 7 ? "YOU LOST THE FINAL" : furthest == 6 ? "YOU WENT OUT IN THE SEMI-FINAL"
                                                                : "YOU WENT OUT IN THE GROUPS";
  }
  Set(cupLineTxt, line + "   -   TOURNAMENTS WON: " + std::to_string(TournamentStore::TournamentsWon()));
}

void TournamentPage::OnTeamNext() {
  // An empty list would make the remainder below divide by zero.
  if (teams.empty()) return;
  teamIndex = (teamIndex + 1) % static_cast<int>(teams.size());
  FillSetup();
}

void TournamentPage::OnTeamPrevious() {
  if (teams.empty()) return;
  // Adding the size before taking 1 keeps the value from going negative: with 8 teams, index 0
  // goes to 7.
  teamIndex = (teamIndex + static_cast<int>(teams.size()) - 1) % static_cast<int>(teams.size());
  FillSetup();
}

// A length outside kOvers leaves the choice as it was.
void TournamentPage::OnOvers(int n) {
  if (std::find(std::begin(kOvers), std::end(kOvers), n) != std::end(kOvers)) overs = n;
  FillSetup();
}

void TournamentPage::OnLevel(int d) {
  difficulty = std::clamp(d, 1, 3);
  FillSetup();
}

void TournamentPage::OnStart() {
  if (teams.empty()) return;
  // The draw from the game's own random sequence, so each tournament is a new one.
  const std::uint64_t seed = (static_cast<std::uint64_t>(engine::Random::NextU32()) << 32) |
                             engine::Random::NextU32();
  Tournament t = NewTournament(teams[static_cast<size_t>(teamIndex)], overs, difficulty, seed, teams);
  // The page takes the tournament as its own only once the draw has fixtures and the store has
  // accepted it; otherwise the setup stays on screen.
  if (t.fixtures.empty() || !TournamentStore::Begin(t)) return;
  tournament = std::move(t);
  ShowView(View::Fixtures);
}

void TournamentPage::OnTab(int tab) {
  if (!tournament) return;
  ShowView(tab == 1 ? View::Table : tab == 2 ? View::Bracket : View::Fixtures);
}

void TournamentPage::OnRoundNext() {
  if (!tournament || shownRound >= kTournamentRounds) return;
  // Refresh, not ShowView, which would jump back to the round of the next match.
  ++shownRound;
  Refresh();
}

void TournamentPage::OnRoundPrevious() {
  if (!tournament || shownRound <= 1) return;
  --shownRound;
  Refresh();
}

// Maps the tapped row to its fixture through `rowFixture`, as last written by FillFixtures. A
// match not yet played has no card to open.
void TournamentPage::OnFixtureRow(int row) {
  if (!tournament || row < 0 || row >= kFixtureRows) return;
  const int number = rowFixture[static_cast<size_t>(row)];
  if (number < 0 || !tournament->fixtures[static_cast<size_t>(number)].played) return;
  view = View::Card;
  FillCard(number);
  Refresh();
}

void TournamentPage::OnCardBack() {
  if (!tournament) return;
  // Set directly so that the player returns to the round they were looking at.
  view = View::Fixtures;
  Refresh();
}

// Puts the tournament's teams, overs, level and ground in place of the player's own choices. All
// of it must be stored before StartTournamentMatch, which reads the teams back from GameData.
void TournamentPage::OnPlay() {
  const std::optional<int> number = YourNextFixture();
  Menu* menu = Menu::Live();
  if (!number || !menu) return;
  const Tournament& t = *tournament;
  const TournamentFixture& f = t.fixtures[static_cast<size_t>(*number)];
  GameData::SetYourCurrentTeam(t.team);
  GameData::SetOppCurrentTeam(f.home == t.team ? f.away : f.home);
  GameData::SetCurrentOvers(t.overs);
  GameData::SetCurrentDifficulty(t.difficulty);
  GameData::SetCurrentStadium(TournamentStadium(f));
  GameData::SetMatch(1);
  // The id of the newest record before the match is kept as a mark, 0 with no records, so that
  // TakeFinishedMatch can tell the new match from older ones.
  const std::vector<MatchRecord> last = MatchRecords::Recent(1);
  engine::Prefs::SetInt(kPendingFixture, *number);
  engine::Prefs::SetInt(kPendingAfterRecord, last.empty() ? 0 : static_cast<int>(last[0].id));
  menu->StartTournamentMatch();
}

void TournamentPage::OnAbandon() {
  SetActive(confirm, true);
}

// The pending keys go as well, or a match begun for this tournament could later be credited to the
// same fixture number of the next one.
void TournamentPage::OnAbandonYes() {
  SetActive(confirm, false);
  TournamentStore::Abandon();
  ForgetPendingMatch();
  tournament.reset();
  ShowView(View::Setup);
}

void TournamentPage::OnAbandonNo() {
  SetActive(confirm, false);
}

// Only the page's copy is dropped. The stored tournament is not touched here, so leaving the setup
// without starting brings it back at the next Show.
void TournamentPage::OnNewTournament() {
  tournament.reset();
  ShowView(View::Setup);
}

void TournamentPage::ForgetPendingMatch() {
  engine::Prefs::DeleteKey(kPendingFixture);
  engine::Prefs::DeleteKey(kPendingAfterRecord);
}

// Returns whether the menu should open on the tournament page. It works on a copy loaded from the
// store, not on `tournament`, and reports false at once when no tournament match was pending.
bool TournamentPage::TakeFinishedMatch() {
  if (!engine::Prefs::HasKey(kPendingFixture)) return false;
  const int number = engine::Prefs::GetInt(kPendingFixture, -1);
  const long long after = engine::Prefs::GetInt(kPendingAfterRecord, 0);
  std::optional<Tournament> t = TournamentStore::Load();
  // The keys point at nothing that can be credited: no tournament, a number out of range, or a
  // fixture already played. They are dropped, and the page is still wanted if a tournament exists.
  if (!t || number < 0 || number >= static_cast<int>(t->fixtures.size()) ||
      t->fixtures[static_cast<size_t>(number)].played) {
    ForgetPendingMatch();
    return t.has_value();
  }
  // Only a match on the tournament's terms counts: its overs, level and ground.
  const std::optional<MatchRecord> latest = MatchRecords::Latest();
  const TournamentFixture& f = t->fixtures[static_cast<size_t>(number)];
  // With the mark at 41, record 42 can count but 41 cannot. RecordFixture stands last so that it
  // runs only when every other test has passed, and the keys are forgotten only if it succeeds. If
  // not, they stay until OnPlay overwrites them or a later call settles them.
  if (latest && latest->finished && latest->id > after && latest->overs == t->overs &&
      latest->difficulty == t->difficulty && latest->stadium == TournamentStadium(f) &&
      RecordFixture(*t, number, *latest, true))
    ForgetPendingMatch();
  // Back from a tournament match, finished or left: the tournament page.
  return true;
}
