/*
 * Runs the squad scene as a chain of steps chosen by the static word in action. Start sends each
 * word to its page. An innings start goes the whole way: SetInning clears the counters and shows
 * the fielders, a timed call opens the batting sheet, OnSelectBatsman sends the batsmen out, a
 * second timed call opens the bowling sheet, and OnSelectBowler loads the match. A new over or a
 * wicket enters the chain at a single sheet and goes from there to the match. The choices travel
 * through GameData, which the handlers read back before they move on.
 */
#include "squad/other_pages.h"

#include "engine/ads_sdk/ads_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "match/bowler_go.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "match_state/match_records.h"
#include "match_state/match_resume.h"
#include "presentation/captain_prefabs.h"
#include "presentation/music_controller.h"
#include "presentation/skin_controller.h"
#include "presentation/toast.h"
#include "presentation/theme_manager.h"
#include "squad/scorecard_page.h"
#include "squad/team_detail.h"

namespace {

// Taps on a freshly loaded page count only after this many seconds, so a tap that left the
// previous scene does not also leave this one.

void ShowAll(const std::vector<engine::Node*>& list, bool on) {
  for (engine::Node* n : list)
    if (n) n->SetActive(on);
}

void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

GameSave* Save() {
  return GameSave::instance.get();
}

void SetFlag(engine::Image* image, const std::string& country) {
  if (image && Save()) image->sprite = Save()->GetFlagOf(country);
}

// Whether `name` may bowl the next over for `side`: one of its players who bowls (the bowling
// sheet hides pure batsmen) and has not been barred by the bowled list.
bool MayBowl(const std::string& name, const std::string& side) {
  if (name.empty()) return false;
  GameSave* save = Save();
  // Without a save there is no roster or bowled list to check against, so a name that is not empty
  // passes.
  if (!save) return true;
  bool ofSide = false;
  for (const PlayerDetail& p : save->GetPlayerDetailOfCountry(side))
    if (p.playerName == name && p.playerType != playerType::batsman) ofSide = true;
  if (!ofSide) return false;
  // Name and country must both match, so a barred player of the other side does not block a
  // namesake here.
  for (const OutPlayer& o : save->bowledPlayer)
    if (o.playerName == name && o.country == side) return false;
  return true;
}

}  // namespace

// The two timed steps are booked with Invoke under the strings given here, so a changed string
// must change in both places.
void OtherPages::Register(engine::Messages& m) {
  m.Add("OnSelectBatsman", &OtherPages::OnSelectBatsman);
  m.Add("OnSelectBowler", &OtherPages::OnSelectBowler);
  m.Add("OnBowlerTeamFinishedOccuping", &OtherPages::OnBowlerTeamFinishedOccuping);
  m.Add("OnBatsmanTeamFinishedOccuping", &OtherPages::OnBatsmanTeamFinishedOccuping);
  m.Add("SetVS", &OtherPages::SetVS);
  m.Add("SetInning", &OtherPages::SetInning);
  m.Add("LoadGame", &OtherPages::LoadGame);
  m.Add("LoadMenu", &OtherPages::LoadMenu);
  m.Add("OnClaim", &OtherPages::OnClaim);
  m.Add("OnClaim2X", &OtherPages::OnClaim2X);
  m.Add("OnWatchToGetCoins", &OtherPages::OnWatchToGetCoins);
  m.Add("OnCallBackVideo", &OtherPages::OnCallBackVideo);
}

void OtherPages::Start() {
  if (!MusicController::instance && engine::Resources::Has("MusicController"))
    engine::Resources::Instantiate("MusicController");
  if (MusicController* music = MusicController::instance.get()) {
    music->LoadCrowdSound();
    music->LoadMusic("Menu");
  }
  SetTheme();

  currentLoadTime = engine::Time::time();
  intance = this;
  engine::Log(action);

  if (action == "VS") {
    MatchRecords::BeginMatch();
    MatchResume::Forget();  // a new match replaces any kept one
    SetVS();
  } else if (action == "BowlerTeam") {
    SetInning();
    MatchResume::KeepTeamSheet(action);
  } else if (action == "BatsmansTeam") {
    SetBatsmanTeam();
  } else if (action == "Over") {
    GameData::ResetCurrentBall();
    if (Save()) Save()->ResetScoreData();
    OpenBowlerPage("SELECT A BOWLER");
    // The batsmen change ends at the end of an over.
    const std::string first = GameData::GetFirstStricker();
    // The copy in first is needed because this line overwrites the name. With A first and B
    // second, B moves up and A then goes second; without the copy both would end as B.
    GameData::SetFirstStricker(GameData::GetSecondStricker());
    GameData::SetSecondStricker(first);
    // Kept as the bowler's sheet alone: the over's end above must not be done twice.
    MatchResume::KeepTeamSheet("Bowler");
  } else if (action == "Bowler") {
    // Opens the same sheet as an over's end but leaves the ball count, score data and batsmen's
    // order alone, since those were dealt with before the sheet was kept under this word.
    OpenBowlerPage("SELECT A BOWLER");
    MatchResume::KeepTeamSheet(action);
  } else if (action == "Out") {
    // Only the first striker is emptied. The second stays in, so the sheet needs just one new name
    // before OnSelectBatsman lets it go.
    GameData::SetFirstStricker("");
    OpenBatsmanPage("SELECT A BATSMAN");
    MatchResume::KeepTeamSheet(action);
  } else if (action == "InningComplete") {
    if (MusicController* music = MusicController::instance.get()) music->ChangeOfInning();
    // Must come before SetInning, which asks GameData for the sides of the current innings and
    // resets their figures.
    GameData::currentInning = 2;
    // From here on this is an ordinary innings start. Keeping the sheet under this word also means
    // that taking it up again does not run the change of innings a second time.
    action = "BowlerTeam";
    SetInning();
    MatchResume::KeepTeamSheet(action);
  } else if (action == "GameComplete") {
    MatchResume::Forget();
    OnGameComplete();
  }

  // The kits come last because the innings break above changes which side bats and which one
  // fields.
  SetBatsManSkin();
  SetFieldersSkin();
}

// Handles the taps that leave the result or the preview. Under any other word a tap does nothing
// here, and the sheets move on through their own handlers.
void OtherPages::Update() {
  if (!engine::Input::GetPointerDown()) return;
  // Slightly under the guard so that a tap on the frame at exactly 2 s is not lost to rounding.
  if (engine::Time::timeAsDouble() - currentLoadTime < timings::kTapGuard - 1e-4) return;
  // The result branch below has already set action to VS when the panel opens, so without this
  // check a tap on the panel would also start an innings.
  if (rewardPanel && rewardPanel->activeInHierarchy()) return;
  if (engine::AdsOverlay::capturesPointer()) return;
  // Once a scorecard is set, a button found under the pointer keeps the tap from counting, as does
  // the open scorecard page.
  if (scorecard && (scorecard->IsOpen() ||
                    engine().GetSystem<engine::UiEventSystem>().ButtonAt(
                        engine::Input::pointerPosition()))) return;

  if (action == "GameComplete") {
    // The word is static and outlives the scene, so it is changed before leaving; otherwise the
    // next load could show the finished result again.
    action = "VS";
    if (youWin)
      ShowRewardPanel();
    else
      OnClaim();
    ShowAll(winObj, false);
  } else if (action == "VS") {
    // Changed at once, so a second tap during the walk-out matches neither branch and SetInning
    // does not run twice.
    action = "BowlerTeam";
    DesableVS();
    SetInning();
  }
}

void OtherPages::StopCameraFollow() {
  if (cameraHolderBowler) cameraHolderBowler->cam = nullptr;
}

void OtherPages::OpenBatsmanPage(const std::string& header) {
  Show(batsmanSelection, true);
  StopCameraFollow();
  const std::string batting = GameData::GetCurrentInningCountry();
  if (batsmanTeamDetail) batsmanTeamDetail->SetDetail(batting);
  SetText(batsManSelectTeamPageHeader, header);
  SetFlag(batsManFlag, batting);  // the flag of the side on the sheet, as at an innings start
  // A side that is not yours belongs to the computer: its sheet picks by a routine of its own and
  // the opponent notice is shown. For your own side the notice is switched off, in case it was on.
  const bool computer = batting != GameData::GetYourCurrentTeam();
  if (computer && batsmanTeamDetail)
    batsmanTeamDetail->StartRoutine(batsmanTeamDetail->SelectingBatsMan());
  Show(opponentSelectingBatsMan, computer);
}

void OtherPages::OpenBowlerPage(const std::string& header) {
  Show(bowlerSelection, true);
  StopCameraFollow();
  const std::string bowling = GameData::GetOtherInningCountry();
  if (bowlerTeamDetail) bowlerTeamDetail->SetDetail(bowling);
  SetText(bowlerSelectTeamPageHeader, header);
  SetFlag(bowlerFlag, bowling);
  // If your team is batting, the bowling side is the other one, so this is true and the bowler is
  // picked by the routine; if your team is bowling, the sheet waits for you.
  const bool computer = bowling != GameData::GetYourCurrentTeam();
  if (computer && bowlerTeamDetail)
    bowlerTeamDetail->StartRoutine(bowlerTeamDetail->SelectBowlerSelf());
  Show(opponentSelectingBowler, computer);
}

void OtherPages::SetVS() {
  ShowAll(vsObj, true);
  SetVSDetail();
}

void OtherPages::SetVSDetail() {
  const std::string yours = GameData::GetYourCurrentTeam();
  const std::string opp = GameData::GetOppCurrentTeam();
  SetText(yourCountry_VS, yours);
  SetText(oppCountry_VS, opp);
  // Without a save the captains' names keep the text they had, while the rest of the preview is
  // still filled.
  if (Save()) {
    SetText(yourCaptain_VS, Save()->GetCaptainName(yours));
    SetText(oppCaptain_VS, Save()->GetCaptainName(opp));
  }
  SetText(oversTxt_VS, std::to_string(GameData::GetCurrentOvers()));
  SetText(difficulty_VS, GameData::GetCurrentDifficultyAsString());
  SetText(stadium_VS, GameData::GetCurrentStadiumAsString());
  SetText(pitch_VS, GameData::GetCurrentStadiumPitchType());
  if (yoursCaptains) yoursCaptains->ShowCaptain(yours);
  if (oppCaptains) oppCaptains->ShowCaptain(opp);
  SetFlag(yourFlag_VS, yours);
  SetFlag(yppFlag_VS, opp);
}

void OtherPages::DesableVS() {
  ShowAll(vsObj, false);
}

void OtherPages::SetInning() {
  const std::string batting = GameData::GetCurrentInningCountry();
  const std::string bowling = GameData::GetOtherInningCountry();
  GameData::ResetCurrentBall();
  // Has to run before the current bowler is emptied further down, because the name is read here to
  // find whose balls to clear.
  GameData::ResetBallsOf(GameData::GetCurrentBowler(), bowling);
  GameData::ResetTotalScore();
  GameData::ResetTotalWicket();
  GameData::ResetGetTotalBall();
  GameData::ResetOversOf(batting);
  // The last bowler belongs to the other innings (or match); this one's is chosen on the page.
  GameData::SetCurrentBowler("");
  if (Save()) Save()->ResetScoreData();
  // Both names must be empty at an innings start, since OnSelectBatsman takes any name found here
  // as a choice already made.
  GameData::SetFirstStricker("");
  GameData::SetSecondStricker("");
  if (Save())
    for (const PlayerDetail& p : Save()->GetPlayerDetailOfCountry(batting))
      GameData::ResetSetScoreOf(p.playerName, batting, 0);
  SetBowlerTeam();
  // Leaves time for the fielders to take their places before the batting sheet covers the scene.
  Invoke("OnBowlerTeamFinishedOccuping", timings::kTakeTheField);
}

void OtherPages::SetBatsmanTeam() {
  ShowAll(batsmanObj, true);
}

void OtherPages::SetBowlerTeam() {
  ShowAll(bowlerObj, true);
}

// The second step of an innings start: opens the batting sheet as OpenBatsmanPage does, with a
// header that asks for two names.
void OtherPages::OnBowlerTeamFinishedOccuping() {
  const std::string batting = GameData::GetCurrentInningCountry();
  Show(batsmanSelection, true);
  StopCameraFollow();
  engine::Log("BatsMans Country " + batting);
  if (batsmanTeamDetail) batsmanTeamDetail->SetDetail(batting);
  SetText(batsManSelectTeamPageHeader, "SELECT TWO BATSMAN");
  SetFlag(batsManFlag, batting);
  const bool computer = batting != GameData::GetYourCurrentTeam();
  if (computer && batsmanTeamDetail)
    batsmanTeamDetail->StartRoutine(batsmanTeamDetail->SelectingBatsMan());
  Show(opponentSelectingBatsMan, computer);
}

void OtherPages::OnSelectBatsman() {
  const std::string first = GameData::GetFirstStricker();
  const std::string second = GameData::GetSecondStricker();
  // Both places must be filled, but after a wicket the second one still holds the batsman who
  // stayed in. At an innings start with only the first chosen, the last text is used and asks for
  // one more.
  if (first.empty() || second.empty()) {
    engine::Log("Must Selctect both " + first + " S " + second);
    Toast::Say(action == "Out" ? "Choose the new batsman first"
                               : first.empty() && second.empty() ? "Choose two batsmen first"
                                                                 : "Choose one more batsman");
    return;
  }
  Show(batsmanSelection, false);
  // After a wicket there is no walk-out and no choice of bowler, so the match loads directly.
  if (action == "Out") {
    StartRoutine(TryLoadingGame());
    return;
  }
  SetBatsmanTeam();
  Invoke("OnBatsmanTeamFinishedOccuping", timings::kBatsmenWalkOut);
}

void OtherPages::OnBatsmanTeamFinishedOccuping() {
  const std::string bowling = GameData::GetOtherInningCountry();
  // The camera was already released when the batting sheet opened, so this step does not do it
  // again.
  Show(bowlerSelection, true);
  if (bowlerTeamDetail) bowlerTeamDetail->SetDetail(bowling);
  SetText(bowlerSelectTeamPageHeader, "SELECT A BOWLER");
  SetFlag(bowlerFlag, bowling);
  const bool computer = bowling != GameData::GetYourCurrentTeam();
  if (computer && bowlerTeamDetail)
    bowlerTeamDetail->StartRoutine(bowlerTeamDetail->SelectBowlerSelf());
  Show(opponentSelectingBowler, computer);
}

void OtherPages::OnSelectBowler() {
  const std::string bowler = GameData::GetCurrentBowler();
  const std::string bowling = GameData::GetOtherInningCountry();
  // The page stays until a bowler of the side that bowls has been chosen on it.
  if (!MayBowl(bowler, bowling)) {
    Toast::Say("Choose a bowler first");
    return;
  }
  // Done only after the choice is accepted, so a refused tap leaves the ball counts untouched. The
  // accepted bowler starts the over with none bowled.
  GameData::ResetBallsOf(bowler, bowling);
  Show(bowlerSelection, false);
  StartRoutine(TryLoadingGame());
}

void OtherPages::LoadGame() {
  StartRoutine(TryLoadingGame());
}

// Waits without blocking the scene, so the page stays alive until the match scene is loaded.
engine::Routine OtherPages::TryLoadingGame() {
  co_await engine::WaitSeconds(timings::kLoadMatch);
  engine::SceneManager::LoadScene("Game");
}

void OtherPages::LoadMenu() {
  StartRoutine(TryLoadingMenu());
}

engine::Routine OtherPages::TryLoadingMenu() {
  // Shown before the wait, so the loading page is up for the whole delay.
  Show(loadingPage, true);
  co_await engine::WaitSeconds(timings::kLoadMenu);
  engine::SceneManager::LoadScene("MEnu");
}

void OtherPages::SetTheme() {
  ThemeManager::Apply(theme1Stuff, theme2Stuff, theme3Stuff, skyDay, skyNight);
}

void OtherPages::SetBatsManSkin() {
  const std::string batting = GameData::GetCurrentInningCountry();
  for (SkinController* s : batsmanSkinCont)
    if (s) s->SetDressOf(batting);
}

void OtherPages::SetFieldersSkin() {
  const std::string bowling = GameData::GetOtherInningCountry();
  // Empty slots in the list are skipped, and the remaining figures still get the bowling side's
  // kit.
  for (SkinController* s : fielderSkinCont)
    if (s) s->SetDressOf(bowling);
}
