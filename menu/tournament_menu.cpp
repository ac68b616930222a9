// The menu's tournament page: reached from the title page and left by the back key to it, like
// every page; PLAY takes the player's next tournament match to the toss, with no fee to pay.

#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "menu/menu.h"
#include "menu/page_moves.h"
#include "menu/tournament_page.h"

void Menu::OnTournamentPage() {
  CanClick();
  LeaveTitleFor("Tournament");
}

void Menu::TweenTournament() {
  // Every team of the roster, whatever the team selection has shown.
  std::vector<std::string> teams;
  if (GameSave* save = GameSave::instance.get())
    for (const CountryDetail& c : save->cricketData.countryAndPlayer) teams.push_back(c.countryName);
  if (tournament) tournament->Show(teams);
  currentPage = "Tournament";
  page_moves::Move(tournamentPage, page_moves::kOnScreen);
}

void Menu::DeTweenTournament() {
  if (tournament) tournament->Hide();
  page_moves::Move(tournamentPage, page_moves::kOffRight);
}

void Menu::StartTournamentMatch() {
  CanClick();
  // The tournament's grounds are its own: no fee, and no stadium to buy.
  feeWaived = true;
  currentSelecedCountryYourTeam = GameData::GetYourCurrentTeam();
  currentSelectedCountryOppTeam = GameData::GetOppCurrentTeam();
  SetTheme();
  DeTweenTournament();
  Invoke("TweenTossSelection", timings::kPageGap);
}
