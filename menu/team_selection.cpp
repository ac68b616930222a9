// Choosing the two teams (the arrows skip the other side's team and never wrap), confirming
// them, and the player statistics page with one tab per team.

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "menu/menu.h"
#include "presentation/menu_link.h"
#include "presentation/team_prefab_manager.h"
#include "squad/team_detail.h"

namespace {

// Null when there is no GameSave; SetFlag then leaves the image without a sprite.
std::shared_ptr<engine::Sprite> FlagOf(const std::string& team) {
  GameSave* save = GameSave::instance.get();
  return save ? save->GetFlagOf(team) : nullptr;
}

void SetText(engine::Text* label, const std::string& s) {
  if (label) label->text = s;
}

void SetFlag(engine::Image* image, const std::string& team) {
  if (image) image->sprite = FlagOf(team);
}

}  // namespace

// Turns the stored team names back into list positions. A name not found keeps its default, 0 for
// yours and 1 for the opponent. With the list {A, B, C}, yours C and the opponent A, the indices
// become 2 and 0.
void Menu::RememberStoredTeams() {
  currentIndexYourTeam = 0;
  currentIndexOpponentTeam = 1;
  const std::string yours = GameData::GetYourCurrentTeam();
  if (yours.empty()) return;
  // Without a GameSave the search runs over whatever list the menu already holds.
  if (GameSave* save = GameSave::instance.get()) countryList = save->availableCountries;
  const std::string opp = GameData::GetOppCurrentTeam();
  for (int i = 0; i < static_cast<int>(countryList.size()); ++i) {
    if (countryList[i] == yours) currentIndexYourTeam = i;
    if (countryList[i] == opp) currentIndexOpponentTeam = i;
  }
}

// An index past the end of the list, as with an empty list, leaves that side's name as it was; the
// labels and flags are then drawn from the names.
void Menu::FillTeamSelection() {
  const int count = static_cast<int>(countryList.size());
  if (currentIndexYourTeam < count)
    currentSelecedCountryYourTeam = countryList[currentIndexYourTeam];
  if (currentIndexOpponentTeam < count)
    currentSelectedCountryOppTeam = countryList[currentIndexOpponentTeam];
  SetText(countryNameYourTxt, currentSelecedCountryYourTeam);
  SetText(countryNameOpponentTxt, currentSelectedCountryOppTeam);
  SetFlags();
}

void Menu::SetFlags() {
  SetFlag(countryFlagYour, currentSelecedCountryYourTeam);
  SetFlag(countryFlagOpp, currentSelectedCountryOppTeam);
}

// The four arrows: step, and on landing on the other side's team step on again in the same
// direction while there is room, else step back.
void Menu::StepTeam(int& index, std::string& team, engine::Text* label, const std::string& other,
                    int step) {
  const int count = static_cast<int>(countryList.size());
  // A step off either end is refused, so the index stays valid and the first and last teams do not
  // wrap.
  if (index + step < 0 || index + step >= count) return;
  index += step;
  team = countryList[static_cast<size_t>(index)];
  SetText(label, team);
  SetFlags();
  if (team != other) return;
  // With four teams and the other side on 2, a step of +1 from 1 lands on 2, has room and ends on
  // 3. With the other side on 3, a step from 2 lands on 3, has no room and returns to 2. `other`
  // is the side that is not moving, so it stays the same through the second call.
  const bool room = index + step >= 0 && index + step < count;
  StepTeam(index, team, label, other, room ? step : -step);
}

void Menu::OnNextTeamYour() {
  CanClick();
  StepTeam(currentIndexYourTeam, currentSelecedCountryYourTeam, countryNameYourTxt,
           currentSelectedCountryOppTeam, 1);
}

void Menu::OnPreviousTeamYour() {
  CanClick();
  StepTeam(currentIndexYourTeam, currentSelecedCountryYourTeam, countryNameYourTxt,
           currentSelectedCountryOppTeam, -1);
}

void Menu::OnNextTeamOpponent() {
  CanClick();
  StepTeam(currentIndexOpponentTeam, currentSelectedCountryOppTeam, countryNameOpponentTxt,
           currentSelecedCountryYourTeam, 1);
}

void Menu::OnPreviousTeamOpponent() {
  CanClick();
  StepTeam(currentIndexOpponentTeam, currentSelectedCountryOppTeam, countryNameOpponentTxt,
           currentSelecedCountryYourTeam, -1);
}

// Both names go into GameData before the next page is due, and the stadium page is delayed by the
// page gap while this one slides away.
void Menu::OnTeamSelected() {
  CanClick();
  if (TeamDetail* sheet = TeamDetail::instance.get())
    sheet->currentCountry = currentSelecedCountryYourTeam;
  GameData::SetYourCurrentTeam(currentSelecedCountryYourTeam);
  GameData::SetOppCurrentTeam(currentSelectedCountryOppTeam);
  DeTweenTeamSelection();
  Invoke("TweenStadiumSelection", timings::kPageGap);
  ResetBatsManAndBowlerData();
}

// Clears the stored score and balls of each player in the two chosen teams, matching by name, and
// leaves the other teams' players alone. The two calls on the save come after the loop, once for
// the whole reset. With no GameSave nothing is cleared.
void Menu::ResetBatsManAndBowlerData() {
  GameSave* save = GameSave::instance.get();
  if (!save) return;
  for (const CountryDetail& team : save->cricketData.countryAndPlayer) {
    if (team.countryName != currentSelecedCountryYourTeam &&
        team.countryName != currentSelectedCountryOppTeam)
      continue;
    for (const PlayerDetail& player : team.players) {
      GameData::ResetSetScoreOf(player.playerName, team.countryName, 0);
      GameData::ResetBallsOf(player.playerName, team.countryName);
    }
  }
  save->ResetBowlerOutData();
  save->ResetBatasManOutData();
}

// Opens on your team's tab. SetDetail comes before OnClick so that the remembered pick is applied
// to that team's sheet.
void Menu::FillPlayerStat() {
  currentTab = currentSelecedCountryYourTeam;
  if (detail) {
    detail->SetDetail(currentSelecedCountryYourTeam);
    detail->OnClick(playerClickYour);
  }
  SetText(teamNameTxt_PS, currentSelecedCountryYourTeam);
  SetText(teamNameOppTxt_PS, currentSelectedCountryOppTeam);
  SetFlag(yourFlag_playerStat, currentSelecedCountryYourTeam);
  SetFlag(oppFlag_playerStat, currentSelectedCountryOppTeam);
}

void Menu::OnYourTeamStatTap() {
  CanClick();
  currentTab = currentSelecedCountryYourTeam;
  if (detail) {
    detail->SetDetail(currentTab);
    detail->OnClick(playerClickYour);
  }
}

void Menu::OnOppTeamStatTat() {
  CanClick();
  // The tab is switched before the sheet is touched, so a pick that the sheet reports through
  // MenuLink is filed under this team.
  currentTab = currentSelectedCountryOppTeam;
  if (detail) {
    detail->SetDetail(currentTab);
    detail->OnClick(playerClickOpponent);
  }
}

// Keeps one pick per side, which the tab handlers hand back to the sheet when that side is shown
// again. A tab that is not your team's counts as the opponent's.
void Menu::OnClickTeamDetail(int id) {
  CanClick();
  if (currentTab == currentSelecedCountryYourTeam)
    playerClickYour = id;
  else
    playerClickOpponent = id;
}

void Menu::OnPlayerStat() {
  CanClick();
  DeTweenPlayerStat();
  Invoke("TweenTossSelection", timings::kPageGap);
}

// The squad folder's sheet, pop-up and video layer reach the menu through these hooks.
void Menu::LinkToSquadScene() {
  // The hooks capture nothing and look up the live menu or gallery at each call, so they hold no
  // pointer to a menu that has gone. With none live, the call does nothing.
  MenuLink::isRunning = [] { return Live() != nullptr; };
  MenuLink::onClickTeamDetail = [](int id) {
    if (Menu* m = Live()) m->OnClickTeamDetail(id);
  };
  MenuLink::showPlayer = [](playerType type, const std::string& team) {
    if (TeamPrefabManager* gallery = TeamPrefabManager::instance.get())
      gallery->ShowPlayer(type, team);
  };
  MenuLink::disableAllPrefabs = [] {
    if (TeamPrefabManager* gallery = TeamPrefabManager::instance.get())
      gallery->DisableAllPrefabs();
  };
  // The result tells the caller whether a menu was there to take the callback.
  MenuLink::onCallBackVideo = [] {
    Menu* m = Live();
    if (m) m->OnCallBackVideo();
    return m != nullptr;
  };
  MenuLink::onWatchToGetCoins = [] {
    if (Menu* m = Live()) m->OnWatchToGetCoins();
  };
  MenuLink::onPlus = [] {
    if (Menu* m = Live()) m->OnPlus();
  };
}
