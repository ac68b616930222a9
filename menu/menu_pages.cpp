// The menu's pages: their show and hide steps, the back key, the exit page, the coins page
// reached from any page, and the scene's creation and start.

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "engine/ui/text.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "match_state/match_records.h"
#include "match_state/match_resume.h"
#include "match_state/replay_request.h"
#include "menu/menu.h"
#include "menu/page_moves.h"
#include "menu/tournament_page.h"
#include "presentation/music_controller.h"
#include "presentation/rating_handler.h"
#include "presentation/theme_manager.h"
#include "squad/other_pages.h"

using engine::Vec3;
using page_moves::kOffLeft;
using page_moves::kOffRight;
using page_moves::kOnScreen;
using page_moves::Move;
using page_moves::Scale;

namespace {

using timings::kPageTime;
// Resting places of the hidden parts: the top bar leaves along y, while the title's buttons and
// its settings button leave along x in opposite directions.
constexpr Vec3 kTopBarAway{0, 385, 0};
constexpr Vec3 kTitleButtonsAway{1280, 0, 0};
constexpr Vec3 kTitleSettingsAway{-1320, 0, 0};

// The scene's nodes default to null in Menu, so the page steps go through this and a node left
// unset is simply skipped.
void SetActive(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// The menu's pages: the show step (a named call, made a page gap after the hide), the hide step,
// and the page the back key leads to. The coins page's back (nullptr) is the page it was opened
// from; the title's is the exit page, an overlay with no steps, so the title stays under it.
struct PageSteps {
  const char* page;
  // Kept as a name because Invoke takes one for its delayed call; the hide step runs at once and
  // can be a plain member pointer.
  const char* show;
  void (Menu::*hide)();
  const char* back;
};

// A new page needs a row here and its show step added in Register under the same name. "Exit" has
// no row, so the lookup finds nothing for it and the back key handles it separately.
constexpr PageSteps kPages[] = {
    {"Title", "TweenTitle", &Menu::DeTweenTitle, "Exit"},
    {"Settings", "TweenSettings", &Menu::DeTweenSettings, "Title"},
    {"Menu", "TweenMenu", &Menu::DeTweenMenu, "Title"},
    {"TeamSelection", "TweenTeamSelection", &Menu::DeTweenTeamSelection, "Menu"},
    {"StadiumSelection", "TweenStadiumSelection", &Menu::DeTweenStadiumSelection, "TeamSelection"},
    {"PlayerStat", "TweenPlayerStat", &Menu::DeTweenPlayerStat, "StadiumSelection"},
    {"Toss", "TweenTossSelection", &Menu::DeTweenTossSelection, "PlayerStat"},
    {"Records", "TweenRecords", &Menu::DeTweenRecords, "Title"},
    {"Tournament", "TweenTournament", &Menu::DeTweenTournament, "Title"},
    {"Challenge", "TweenChallenge", &Menu::DeTweenChallenge, "Title"},
    {"Store", "TweenStore", &Menu::DeTweenStore, nullptr},
};

// Gives null for a name without a row, such as "" before the first page or "Exit"; callers must
// test for it. The pointer goes into a constant table and stays valid.
const PageSteps* StepsOf(const std::string& page) {
  for (const PageSteps& p : kPages)
    if (page == p.page) return &p;
  return nullptr;
}

// The pages the coins page hides and returns to: every page of the table but itself.
bool IsReturnablePage(const std::string& page) {
  const PageSteps* p = StepsOf(page);
  // A null back marks the coins page alone, so that page is refused here, as are names without a
  // row.
  return p && p->back;
}

}  // namespace

// The instance can still be set while the menu is being destroyed, so both conditions are tested.
// Callers must expect null.
Menu* Menu::Live() {
  Menu* m = instance.get();
  return m && !m->IsDestroying() ? m : nullptr;
}

// Binds names to methods for calls made by name. The delayed show steps of this file depend on it:
// a name changed here must change in kPages too, and "TweenTeamSelection" also in OnMatchClick.
// BuyStadium and ChooseStadium are absent because the code calls them directly.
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
  m.Add("OnTournamentPage", &Menu::OnTournamentPage);
  m.Add("TweenTournament", &Menu::TweenTournament);
  m.Add("DeTweenTournament", &Menu::DeTweenTournament);
  m.Add("OnChallengePage", &Menu::OnChallengePage);
  m.Add("TweenChallenge", &Menu::TweenChallenge);
  m.Add("DeTweenChallenge", &Menu::DeTweenChallenge);
  m.Add("OnChallengePlay", &Menu::OnChallengePlay);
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
  m.Add("OnContinue", &Menu::OnContinue);
  m.Add("OnMoreGames", &Menu::OnMoreGames);
  m.Add("OnWhatsAppShare", &Menu::OnWhatsAppShare);
  m.Add("OnCallBackWhatsAppShare", &Menu::OnCallBackWhatsAppShare);
  m.Add("OnCallBackWhatsAppGroupShare", &Menu::OnCallBackWhatsAppGroupShare);
}

// Creates the music controller only when there is none and its resource exists. The instance is
// tested again afterwards, so a menu without one goes on silently; with one, the menu's music is
// asked for at each creation of the scene.
void Menu::Awake() {
  if (!MusicController::instance && engine::Resources::Has("MusicController"))
    engine::Resources::Instantiate("MusicController");
  if (MusicController::instance) MusicController::instance->LoadMusic("Menu");
}

// Settles what the last match left behind, then picks the first page: a linked challenge comes
// first, then the tournament page, then the title. The stored options and the balance are filled
// in after that, whichever page was chosen.
void Menu::Start() {
  instance = this;
  // A match left by the home button is not kept; one the player may continue is.
  const bool kept = MatchResume::HasMatch();
  // While a match can still be continued, its unfinished records and its challenge must survive
  // this start, so both are dropped only when none is kept.
  if (!kept) MatchRecords::DropUnfinished();
  if (!kept) DailyChallengeStore::Forget();  // a challenge left by HOME, or finished
  if (menu_continue) menu_continue->SetActive(kept);
  if (continueScoreTxt) continueScoreTxt->text = kept ? MatchResume::ScoreLine() : "";
  LinkToSquadScene();
  CheckForRewardBtn();
  RememberStoredTeams();
  // Back from a tournament match: its result into the tournament, and the tournament's page
  // (unless an address named a challenge).
  const bool fromTournament = tournament && TournamentPage::TakeFinishedMatch();
  // The finished tournament match has already been taken in above, so its result counts even when
  // a challenge page opens instead.
  if (!OpenLinkedChallenge()) {
    if (fromTournament) {
      // The title's show step has not run on this path; its hide step still has to, to put the
      // title's parts away and bring in the top bar.
      DeTweenTitle();
      TweenTournament();
    } else {
      TweenTitle();
    }
  }
  // The check functions paint from the fields, so each stored value is loaded before its check
  // runs.
  currentOverSelected = GameData::GetCurrentOvers();
  CheckOversSelection();
  currentDifficulty = GameData::GetCurrentDifficulty();
  CheckDifficultySelection();
  UpdateCurrency();
  RatingHandler* rating = RatingHandler::instance.get();
  // Back from watching a match: where WATCH was pressed.
  if (ReplayRequest::backToRecords) {
    // Cleared before use so that the jump happens once; the next start of the menu opens its usual
    // page.
    ReplayRequest::backToRecords = false;
    OnRecordsPage();
    // Leaving here also skips the rating prompt, which would otherwise stand over the records
    // page.
    return;
  }
  if (GameData::CanShowRating() && GameData::canRate && rating && !rating->IsDestroying())
    rating->ShowRating();
}

void Menu::Update() {
  if (engine::Input::GetBackKeyDown()) HandleBackEvent();
}

// Clears the instance only if it is still this menu, so a newer menu that has already registered
// itself in Start is not wiped out.
void Menu::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// In effect the click sound of a tap: the result is true in every case and the handlers here
// ignore it. Without a music controller it does nothing.
bool Menu::CanClick() {
  if (MusicController* music = MusicController::instance.get()) music->ButtonClip();
  return true;
}

// ---- forward steps ----

void Menu::OnPlayAtMenu() {
  CanClick();
  feeWaived = false;  // a match of one's own pays its ground's fee, and is no tournament's
  // Together with the flag above this clears what a tournament match set up earlier, so that a
  // tournament entered and then abandoned does not carry over into an ordinary match.
  TournamentPage::ForgetPendingMatch();
  LeaveTitleFor("Menu");
}

void Menu::OnContinue() {
  CanClick();
  // The button's visibility was settled in Start, so the tap checks again that there is still a
  // match to restore.
  if (!MatchResume::HasMatch()) return;
  const std::string scene = MatchResume::Restore();
  // The squad pages' action lives outside this menu and has to be set before the scene loads;
  // other scenes do not get it.
  if (scene == "GameStart") OtherPages::action = engine::Prefs::GetString(MatchResume::kAction);
  engine::SceneManager::LoadScene(scene);
}

void Menu::OnSettingsPage() {
  LeaveTitleFor("Settings");
}

// The settings page's close button, for phones without a back key: back to the title page.
void Menu::OnCloseSettings() {
  // The same two steps the back key takes from this page: hide now, title after the gap.
  CanClick();
  DeTweenSettings();
  ShowPageAfterGap("Title");
}

// Stores the match type before leaving the page, then shows the team selection after the same gap
// as the other forward steps.
void Menu::OnMatchClick(int val) {
  CanClick();
  GameData::SetMatch(val);
  DeTweenMenu();
  Invoke("TweenTeamSelection", timings::kPageGap);
}

void Menu::OnPlus() {
  // Must come before TweenStore, which overwrites currentPage with "Store"; the back key later
  // reads lastPage to find the way home.
  lastPage = currentPage;
  if (IsReturnablePage(currentPage)) HidePage(currentPage);
  // Shown at once, without the page gap, so the coins page slides in while the page under it
  // slides out.
  TweenStore();
}

// ---- back key and exit page ----

// The exit page lies over the title page, which stays: back opens it and back dismisses it.
void Menu::HandleBackEvent() {
  CanClick();
  // The rating prompt stands over the page: the back key closes it, as its close button does,
  // and leaves the page behind it alone (the title's would open the quit question under it).
  RatingHandler* rating = RatingHandler::instance.get();
  if (rating && !rating->IsDestroying() && rating->panel && rating->panel->activeInHierarchy()) {
    rating->OnCancleRate();
    return;
  }
  // The exit page has no row in the table, so it is answered before the lookup, which would find
  // nothing and ignore the key.
  if (currentPage == "Exit") return OnNo();
  const PageSteps* p = StepsOf(currentPage);
  // No page has been shown yet, or its name has no row: the key does nothing.
  if (!p) return;
  // Compared as a string_view because == on two char pointers would compare addresses, not text.
  // The title is not hidden on this path.
  if (p->back && std::string_view(p->back) == "Exit") return ShowExitPage();
  (this->*p->hide)();
  // Only the coins page lacks a fixed way back. Opened from "PlayerStat", it slides away and the
  // player statistics return after the gap. currentPage keeps the old name until the show step
  // runs.
  const std::string back = p->back ? p->back : lastPage;
  // Stops an empty lastPage from being looked up and shown.
  if (IsReturnablePage(back)) ShowPageAfterGap(back);
}

// Only the name and the overlay change. The new name is what makes the next back key dismiss the
// question instead of opening it again.
void Menu::ShowExitPage() {
  currentPage = "Exit";
  SetActive(exitPage, true);
}

void Menu::OnQuit() {
  engine::Quit();
}

// The title was never hidden, so restoring its name is enough and its show step need not run.
void Menu::OnNo() {
  currentPage = "Title";
  SetActive(exitPage, false);
}

// Shows a page by its table row after the page gap. A page without a row is ignored, so a misspelt
// name gives no error and no page.
void Menu::ShowPageAfterGap(const std::string& page) {
  if (const PageSteps* p = StepsOf(page)) Invoke(p->show, timings::kPageGap);
}

void Menu::HidePage(const std::string& page) {
  if (const PageSteps* p = StepsOf(page)) (this->*p->hide)();
}

// Goes through the table, so any page reached from the title needs a row there.
void Menu::LeaveTitleFor(const std::string& page) {
  DeTweenTitle();
  ShowPageAfterGap(page);
}

// ---- show and hide steps ----

void Menu::TweenTopBar() {
  Move(topBar, kOnScreen, kPageTime, timings::kTopBarDelay);
}

void Menu::DeTweenTopBar() {
  Move(topBar, kTopBarAway, kPageTime, timings::kTopBarDelay);
}

// Shows the title and sends the top bar away; DeTweenTitle does the reverse. The bar therefore
// follows the title alone, and the other pages' steps never move it.
void Menu::TweenTitle() {
  SetActive(menuTitle_Player, true);
  currentPage = "Title";
  Scale(menu_Title, Vec3::One());
  // The buttons come in after a shared delay but with their own durations; on the way out they
  // start without one.
  Move(menu_playBtn, kOnScreen, timings::kTitlePlay, timings::kTitleButtonsDelay);
  // Moved even when no match is kept. Whether it can be seen was decided in Start by its active
  // state.
  Move(menu_continue, kOnScreen, timings::kTitlePlay, timings::kTitleButtonsDelay);
  Move(menu_moreGames, kOnScreen, timings::kTitleMoreGames, timings::kTitleButtonsDelay);
  Move(menu_records, kOnScreen, timings::kTitleRecords, timings::kTitleButtonsDelay);
  Move(menu_tournament, kOnScreen, timings::kTitleRecords, timings::kTitleButtonsDelay);
  Move(menu_challenge, kOnScreen, timings::kTitleRecords, timings::kTitleButtonsDelay);
  Move(setting_Title, kOnScreen, timings::kTitleSettings, timings::kTitleButtonsDelay);
  DeTweenTopBar();
}

// Leaves currentPage alone, as the other hide steps do: the name changes when the next page's show
// step runs.
void Menu::DeTweenTitle() {
  SetActive(menuTitle_Player, false);
  Scale(menu_Title, Vec3::Zero());
  Move(menu_playBtn, kTitleButtonsAway, timings::kTitlePlay);
  Move(menu_continue, kTitleButtonsAway, timings::kTitlePlay);
  Move(menu_moreGames, kTitleButtonsAway, timings::kTitleMoreGames);
  Move(menu_records, kTitleButtonsAway, timings::kTitleRecords);
  Move(menu_tournament, kTitleButtonsAway, timings::kTitleRecords);
  Move(menu_challenge, kTitleButtonsAway, timings::kTitleRecords);
  Move(setting_Title, kTitleSettingsAway, timings::kTitleSettings);
  TweenTopBar();
}

// This page grows and shrinks in place instead of sliding like the match pages.
void Menu::TweenSettings() {
  currentPage = "Settings";
  Scale(settingPage, Vec3::One());
}

void Menu::DeTweenSettings() {
  Scale(settingPage, Vec3::Zero());
}

void Menu::TweenMenu() {
  // Refreshed on each showing, since the balance may have changed since the page was last up.
  UpdateCurrency();
  currentPage = "Menu";
  Move(menu_middle, kOnScreen);
}

void Menu::DeTweenMenu() {
  // Leaves to the left, while the pages that follow it leave to the right.
  Move(menu_middle, kOffLeft);
}

void Menu::TweenTeamSelection() {
  // The list is taken over before FillTeamSelection runs below. Without a save object the list
  // already held stays in use.
  if (GameSave* save = GameSave::instance.get()) countryList = save->availableCountries;
  currentPage = "TeamSelection";
  Move(teamSel_middle, kOnScreen);
  FillTeamSelection();
}

void Menu::DeTweenTeamSelection() {
  Move(teamSel_middle, kOffRight);
}

// Locks and labels are refreshed on each showing, so a stadium unlocked since the last visit
// appears open. The free-coins offer is decided here too.
void Menu::TweenStadiumSelection() {
  DecideFreeCoinsDeal();
  CheckStadiumLock();
  currentPage = "StadiumSelection";
  Move(stadiumSelectionPage, kOnScreen);
  CheckStadiumDetail();
}

void Menu::DeTweenStadiumSelection() {
  Move(stadiumSelectionPage, kOffRight);
}

void Menu::TweenPlayerStat() {
  SetTheme();
  currentPage = "PlayerStat";
  Move(playerStatPage, kOnScreen);
  FillPlayerStat();
}

void Menu::DeTweenPlayerStat() {
  // The page slides off but is not deactivated here, so the detail view is told separately to
  // switch off its prefabs.
  if (detail) detail->DisableAllPrefabs();
  Move(playerStatPage, kOffRight);
}

// Sets up the toss scene around the page: background, camera, toss area and crowd sound.
// DeTweenTossSelection undoes each of these, so something added here needs its counterpart there.
void Menu::TweenTossSelection() {
  SetCaptainSkin();
  if (bg) bg->SetBool("Out", true);
  currentPage = "Toss";
  SetActive(makeACall, !tossHandOffStarted);  // no second call once the toss is decided
  // Hidden on each showing, so a choice left open by an earlier visit does not reappear.
  SetActive(batBowlChooses, false);
  // Position and rotation go together. If the camera or the target node is missing, the camera
  // stays where it is and the page still opens.
  if (threeDArea && tosPos) {
    threeDArea->node()->SetPosition(tosPos->position());
    threeDArea->node()->SetRotation(tosPos->rotation());
  }
  SetActive(tossArea, true);
  Move(tosePage, kOnScreen);
  if (MusicController* music = MusicController::instance.get()) music->LoadCrowdSound();
}

// Both toss panels are hidden whichever was open, since the page can be left before or after the
// call. The camera goes back to defaultPos for the other pages.
void Menu::DeTweenTossSelection() {
  SetActive(makeACall, false);
  SetActive(batBowlChooses, false);
  if (threeDArea && defaultPos) {
    threeDArea->node()->SetPosition(defaultPos->position());
    threeDArea->node()->SetRotation(defaultPos->rotation());
  }
  SetActive(tossArea, false);
  Move(tosePage, kOffRight);
  if (bg) bg->SetBool("Out", false);
  if (MusicController* music = MusicController::instance.get()) music->StopCrowdSound();
}

void Menu::TweenStore() {
  currentPage = "Store";
  // The hide step only slides this page away and leaves it active, so this matters when the page
  // starts out inactive.
  SetActive(storePage, true);
  Move(storePage, kOnScreen);
}

void Menu::DeTweenStore() {
  Move(storePage, kOffRight);
}

// Takes no stadium number. ChooseStadium stores the chosen stadium before it calls this, and that
// order should be kept; TweenPlayerStat calls it again whenever the statistics page is shown.
void Menu::SetTheme() {
  ThemeManager::Apply(theme1Stuff, theme2Stuff, theme3Stuff, skyDay, skyNight);
}
