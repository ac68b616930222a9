// The menu's pages: their show and hide steps, the back key, the exit page, the coins page
// reached from any page, and the scene's creation and start.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_records.h"
#include "menu/menu.h"
#include "presentation/music_controller.h"
#include "presentation/rating_handler.h"
#include "presentation/theme_manager.h"

using engine::Ease;
using engine::Tween;
using engine::Vec3;

namespace {

constexpr float kPageTime = 0.25f;
constexpr float kTopBarDelay = 0.12f;
constexpr Vec3 kOnScreen{0, 0, 0};
constexpr Vec3 kOffRight{2048, 0, 0};
constexpr Vec3 kOffLeft{-2048, 0, 0};
constexpr Vec3 kTopBarAway{0, 385, 0};
constexpr Vec3 kTitleButtonsAway{1280, 0, 0};
constexpr Vec3 kTitleSettingsAway{-1320, 0, 0};

void Move(engine::Node* n, Vec3 to, float seconds, float delay = 0) {
  if (n) Tween::MoveLocal(n, to, seconds).SetDelay(delay).SetEase(Ease::EaseInCirc);
}

void Scale(engine::Node* n, Vec3 to, float seconds, float delay = 0) {
  if (n) Tween::Scale(n, to, seconds).SetDelay(delay).SetEase(Ease::EaseInCirc);
}

void SetActive(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// The pages a hide step exists for, in the order the coins page and the back key test them.
bool IsReturnablePage(const std::string& page) {
  return page == "Menu" || page == "Title" || page == "Settings" || page == "PlayerStat" ||
         page == "StadiumSelection" || page == "TeamSelection" || page == "Toss" ||
         page == "Records";
}

}  // namespace

Menu* Menu::Live() {
  Menu* m = instance.get();
  return m && !m->IsDestroying() ? m : nullptr;
}

void Menu::Register(engine::Messages& m) {
  m.Add("OnPlayAtMenu", &Menu::OnPlayAtMenu);
  m.Add("OnSettingsPage", &Menu::OnSettingsPage);
  m.Add("OnCloseSettings", &Menu::OnCloseSettings);
  m.Add("OnMatchClick", &Menu::OnMatchClick);
  m.Add("OnPlus", &Menu::OnPlus);
  m.Add("HandleBackEvent", &Menu::HandleBackEvent);
  m.Add("ShowExitPage", &Menu::ShowExitPage);
  m.Add("OnQuit", &Menu::OnQuit);
  m.Add("OnNo", &Menu::OnNo);
  m.Add("TweenTopBar", &Menu::TweenTopBar);
  m.Add("DeTweenTopBar", &Menu::DeTweenTopBar);
  m.Add("TweenTitle", &Menu::TweenTitle);
  m.Add("DeTweenTitle", &Menu::DeTweenTitle);
  m.Add("TweenSettings", &Menu::TweenSettings);
  m.Add("DeTweenSettings", &Menu::DeTweenSettings);
  m.Add("TweenMenu", &Menu::TweenMenu);
  m.Add("DeTweenMenu", &Menu::DeTweenMenu);
  m.Add("TweenTeamSelection", &Menu::TweenTeamSelection);
  m.Add("DeTweenTeamSelection", &Menu::DeTweenTeamSelection);
  m.Add("TweenStadiumSelection", &Menu::TweenStadiumSelection);
  m.Add("DeTweenStadiumSelection", &Menu::DeTweenStadiumSelection);
  m.Add("TweenPlayerStat", &Menu::TweenPlayerStat);
  m.Add("DeTweenPlayerStat", &Menu::DeTweenPlayerStat);
  m.Add("TweenTossSelection", &Menu::TweenTossSelection);
  m.Add("DeTweenTossSelection", &Menu::DeTweenTossSelection);
  m.Add("TweenStore", &Menu::TweenStore);
  m.Add("DeTweenStore", &Menu::DeTweenStore);
  m.Add("OnRecordsPage", &Menu::OnRecordsPage);
  m.Add("TweenRecords", &Menu::TweenRecords);
  m.Add("DeTweenRecords", &Menu::DeTweenRecords);
  m.Add("SetTheme", &Menu::SetTheme);

  m.Add("OnOverChange", &Menu::OnOverChange);
  m.Add("CheckOversSelection", &Menu::CheckOversSelection);
  m.Add("OnDifficultyChange", &Menu::OnDifficultyChange);
  m.Add("CheckDifficultySelection", &Menu::CheckDifficultySelection);
  m.Add("CheckStadiumLock", &Menu::CheckStadiumLock);
  m.Add("CheckStadiumDetail", &Menu::CheckStadiumDetail);
  m.Add("OnStadiumSelected", &Menu::OnStadiumSelected);
  m.Add("OnNextStadium", &Menu::OnNextStadium);
  m.Add("OnPreStadium", &Menu::OnPreStadium);

  m.Add("OnNextTeamYour", &Menu::OnNextTeamYour);
  m.Add("OnPreviousTeamYour", &Menu::OnPreviousTeamYour);
  m.Add("OnNextTeamOpponent", &Menu::OnNextTeamOpponent);
  m.Add("OnPreviousTeamOpponent", &Menu::OnPreviousTeamOpponent);
  m.Add("OnTeamSelected", &Menu::OnTeamSelected);
  m.Add("ResetBatsManAndBowlerData", &Menu::ResetBatsManAndBowlerData);
  m.Add("OnYourTeamStatTap", &Menu::OnYourTeamStatTap);
  m.Add("OnOppTeamStatTat", &Menu::OnOppTeamStatTat);
  m.Add("OnClickTeamDetail", &Menu::OnClickTeamDetail);
  m.Add("OnPlayerStat", &Menu::OnPlayerStat);

  m.Add("OnCallChance", &Menu::OnCallChance);
  m.Add("OnChoose", &Menu::OnChoose);
  m.Add("SetCaptainSkin", &Menu::SetCaptainSkin);

  m.Add("UpdateCurrency", &Menu::UpdateCurrency);
  m.Add("CheckForRewardBtn", &Menu::CheckForRewardBtn);
  m.Add("OnWatchToGetCoins", &Menu::OnWatchToGetCoins);
  m.Add("ShowRewardVideo", &Menu::ShowRewardVideo);
  m.Add("OnCallBackVideo", &Menu::OnCallBackVideo);
  m.Add("YesGetFreeCoinsDeal", &Menu::YesGetFreeCoinsDeal);
  m.Add("NoAtFreeCoinsDeal", &Menu::NoAtFreeCoinsDeal);
  m.Add("OnClaimDailyReward", &Menu::OnClaimDailyReward);
  m.Add("OnRate", &Menu::OnRate);
  m.Add("OnMoreGames", &Menu::OnMoreGames);
  m.Add("OnWhatsAppShare", &Menu::OnWhatsAppShare);
  m.Add("OnCallBackWhatsAppShare", &Menu::OnCallBackWhatsAppShare);
  m.Add("OnCallBackWhatsAppGroupShare", &Menu::OnCallBackWhatsAppGroupShare);
}

void Menu::Awake() {
  if (!MusicController::instance && engine::Resources::Has("MusicController"))
    engine::Resources::Instantiate("MusicController");
  if (MusicController::instance) MusicController::instance->LoadMusic("Menu");
}

void Menu::Start() {
  instance = this;
  // A match left by the home button is not kept.
  MatchRecords::DropUnfinished();
  LinkToSquadScene();
  CheckForRewardBtn();
  RememberStoredTeams();
  TweenTitle();
  currentOverSelected = GameData::GetCurrentOvers();
  CheckOversSelection();
  currentDifficulty = GameData::GetCurrentDifficulty();
  CheckDifficultySelection();
  UpdateCurrency();
  RatingHandler* rating = RatingHandler::instance.get();
  if (GameData::CanShowRating() && GameData::canRate && rating && !rating->IsDestroying())
    rating->ShowRating();
}

void Menu::Update() {
  if (engine::Input::GetBackKeyDown()) HandleBackEvent();
}

void Menu::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

bool Menu::CanClick() {
  if (MusicController* music = MusicController::instance.get()) music->ButtonClip();
  return true;
}

// ---- forward steps ----

void Menu::OnPlayAtMenu() {
  CanClick();
  DeTweenTitle();
  Invoke("TweenMenu", kPageGap);
}

void Menu::OnSettingsPage() {
  DeTweenTitle();
  Invoke("TweenSettings", kPageGap);
}

// The settings page's close button, for phones without a back key: back to the title page.
void Menu::OnCloseSettings() {
  CanClick();
  DeTweenSettings();
  ShowPageAfterGap("Title");
}

void Menu::OnMatchClick(int val) {
  CanClick();
  GameData::SetMatch(val);
  DeTweenMenu();
  Invoke("TweenTeamSelection", kPageGap);
}

void Menu::OnPlus() {
  lastPage = currentPage;
  if (IsReturnablePage(currentPage)) HidePage(currentPage);
  TweenStore();
}

// ---- back key and exit page ----

void Menu::HandleBackEvent() {
  CanClick();
  // The rating prompt stands over the page: the back key closes it, as its close button does,
  // and leaves the page behind it alone (the title's would open the quit question under it).
  RatingHandler* rating = RatingHandler::instance.get();
  if (rating && !rating->IsDestroying() && rating->panel && rating->panel->activeInHierarchy()) {
    rating->OnCancleRate();
    return;
  }
  const std::string page = currentPage;
  if (page == "Title") {
    ShowExitPage();
  } else if (page == "Exit") {
    OnNo();
  } else if (page == "Settings") {
    DeTweenSettings();
    ShowPageAfterGap("Title");
  } else if (page == "Menu") {
    DeTweenMenu();
    ShowPageAfterGap("Title");
  } else if (page == "TeamSelection") {
    DeTweenTeamSelection();
    ShowPageAfterGap("Menu");
  } else if (page == "StadiumSelection") {
    DeTweenStadiumSelection();
    ShowPageAfterGap("TeamSelection");
  } else if (page == "PlayerStat") {
    DeTweenPlayerStat();
    ShowPageAfterGap("StadiumSelection");
  } else if (page == "Toss") {
    DeTweenTossSelection();
    ShowPageAfterGap("PlayerStat");
  } else if (page == "Records") {
    DeTweenRecords();
    ShowPageAfterGap("Title");
  } else if (page == "Store") {
    DeTweenStore();
    if (IsReturnablePage(lastPage)) ShowPageAfterGap(lastPage);
  }
}

void Menu::ShowExitPage() {
  currentPage = "Exit";
  SetActive(exitPage, true);
}

void Menu::OnQuit() {
  engine::Quit();
}

void Menu::OnNo() {
  currentPage = "Title";
  SetActive(exitPage, false);
}

const char* Menu::ShowStepOf(const std::string& page) {
  if (page == "Title") return "TweenTitle";
  if (page == "Settings") return "TweenSettings";
  if (page == "Menu") return "TweenMenu";
  if (page == "TeamSelection") return "TweenTeamSelection";
  if (page == "StadiumSelection") return "TweenStadiumSelection";
  if (page == "PlayerStat") return "TweenPlayerStat";
  if (page == "Toss") return "TweenTossSelection";
  if (page == "Store") return "TweenStore";
  if (page == "Records") return "TweenRecords";
  return nullptr;
}

void Menu::ShowPageAfterGap(const std::string& page) {
  if (const char* step = ShowStepOf(page)) Invoke(step, kPageGap);
}

void Menu::HidePage(const std::string& page) {
  if (page == "Title")
    DeTweenTitle();
  else if (page == "Settings")
    DeTweenSettings();
  else if (page == "Menu")
    DeTweenMenu();
  else if (page == "TeamSelection")
    DeTweenTeamSelection();
  else if (page == "StadiumSelection")
    DeTweenStadiumSelection();
  else if (page == "PlayerStat")
    DeTweenPlayerStat();
  else if (page == "Toss")
    DeTweenTossSelection();
  else if (page == "Store")
    DeTweenStore();
  else if (page == "Records")
    DeTweenRecords();
}

// ---- show and hide steps ----

void Menu::TweenTopBar() {
  Move(topBar, kOnScreen, kPageTime, kTopBarDelay);
}

void Menu::DeTweenTopBar() {
  Move(topBar, kTopBarAway, kPageTime, kTopBarDelay);
}

void Menu::TweenTitle() {
  SetActive(menuTitle_Player, true);
  currentPage = "Title";
  Scale(menu_Title, Vec3::One(), 0.25f);
  Move(menu_playBtn, kOnScreen, 0.1f, 0.12f);
  Move(menu_moreGames, kOnScreen, 0.2f, 0.12f);
  Move(menu_records, kOnScreen, 0.25f, 0.12f);
  Move(setting_Title, kOnScreen, 0.3f, 0.12f);
  DeTweenTopBar();
}

void Menu::DeTweenTitle() {
  SetActive(menuTitle_Player, false);
  Scale(menu_Title, Vec3::Zero(), 0.25f);
  Move(menu_playBtn, kTitleButtonsAway, 0.1f);
  Move(menu_moreGames, kTitleButtonsAway, 0.2f);
  Move(menu_records, kTitleButtonsAway, 0.25f);
  Move(setting_Title, kTitleSettingsAway, 0.3f);
  TweenTopBar();
}

void Menu::TweenSettings() {
  currentPage = "Settings";
  Scale(settingPage, Vec3::One(), kPageTime);
}

void Menu::DeTweenSettings() {
  Scale(settingPage, Vec3::Zero(), kPageTime);
}

void Menu::TweenMenu() {
  UpdateCurrency();
  currentPage = "Menu";
  Move(menu_middle, kOnScreen, kPageTime);
}

void Menu::DeTweenMenu() {
  Move(menu_middle, kOffLeft, kPageTime);
}

void Menu::TweenTeamSelection() {
  if (GameSave* save = GameSave::instance.get()) countryList = save->availableCountries;
  currentPage = "TeamSelection";
  Move(teamSel_middle, kOnScreen, kPageTime);
  FillTeamSelection();
}

void Menu::DeTweenTeamSelection() {
  Move(teamSel_middle, kOffRight, kPageTime);
}

void Menu::TweenStadiumSelection() {
  DecideFreeCoinsDeal();
  CheckStadiumLock();
  currentPage = "StadiumSelection";
  Move(stadiumSelectionPage, kOnScreen, kPageTime);
  CheckStadiumDetail();
}

void Menu::DeTweenStadiumSelection() {
  Move(stadiumSelectionPage, kOffRight, kPageTime);
}

void Menu::TweenPlayerStat() {
  SetTheme();
  currentPage = "PlayerStat";
  Move(playerStatPage, kOnScreen, kPageTime);
  FillPlayerStat();
}

void Menu::DeTweenPlayerStat() {
  if (detail) detail->DisableAllPrefabs();
  Move(playerStatPage, kOffRight, kPageTime);
}

void Menu::TweenTossSelection() {
  SetCaptainSkin();
  if (bg) bg->SetBool("Out", true);
  currentPage = "Toss";
  SetActive(makeACall, !tossHandOffStarted);  // no second call once the toss is decided
  SetActive(batBowlChooses, false);
  if (threeDArea && tosPos) {
    threeDArea->node()->SetPosition(tosPos->position());
    threeDArea->node()->SetRotation(tosPos->rotation());
  }
  SetActive(tossArea, true);
  Move(tosePage, kOnScreen, kPageTime);
  if (MusicController* music = MusicController::instance.get()) music->LoadCrowdSound();
}

void Menu::DeTweenTossSelection() {
  SetActive(makeACall, false);
  SetActive(batBowlChooses, false);
  if (threeDArea && defaultPos) {
    threeDArea->node()->SetPosition(defaultPos->position());
    threeDArea->node()->SetRotation(defaultPos->rotation());
  }
  SetActive(tossArea, false);
  Move(tosePage, kOffRight, kPageTime);
  if (bg) bg->SetBool("Out", false);
  if (MusicController* music = MusicController::instance.get()) music->StopCrowdSound();
}

void Menu::TweenStore() {
  currentPage = "Store";
  SetActive(storePage, true);
  Move(storePage, kOnScreen, kPageTime);
}

void Menu::DeTweenStore() {
  Move(storePage, kOffRight, kPageTime);
}

void Menu::SetTheme() {
  ThemeManager::Apply(theme1Stuff, theme2Stuff, theme3Stuff, skyDay, skyNight);
}
