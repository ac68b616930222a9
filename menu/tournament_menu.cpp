// The menu's tournament page: reached from the title page and left by the back key to it, like
// every page; PLAY takes the player's next tournament match to the toss, with no fee to pay.

#include "engine/tween/tween.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "menu/menu.h"
#include "menu/tournament_page.h"

namespace {

constexpr engine::Vec3 kOnScreen{0, 0, 0};
constexpr engine::Vec3 kOffRight{2048, 0, 0};

void Move(engine::Node* n, engine::Vec3 to) {
  if (n) engine::Tween::MoveLocal(n, to, timings::kPageTime).SetEase(engine::Ease::EaseInCirc);
}

}  // namespace

void Menu::OnTournamentPage() {
  CanClick();
  DeTweenTitle();
  Invoke("TweenTournament", timings::kPageGap);
}

void Menu::TweenTournament() {
  // Every team of the roster, whatever the team selection has shown.
  std::vector<std::string> teams;
  if (GameSave* save = GameSave::instance.get())
    for (const CountryDetail& c : save->cricketData.countryAndPlayer) teams.push_back(c.countryName);
  if (tournament) tournament->Show(teams);
  currentPage = "Tournament";
  Move(tournamentPage, kOnScreen);
}

void Menu::DeTweenTournament() {
  if (tournament) tournament->Hide();
  Move(tournamentPage, kOffRight);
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
