#include "match/game_manager.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/game_page.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/batsman_controller.h"
#include "match/bowler_controller.h"
#include "match/cricket_camera.h"
#include "match/delivery_replay.h"
#include "match/fielder_controller.h"
#include "match/keeper_controller.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/swipe_feedback.h"
#include "match/umpire_controller.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_resume.h"
#include "match_state/game_timings.h"
#include "presentation/music_controller.h"
#include "presentation/skin_controller.h"
#include "presentation/theme_manager.h"
#include "squad/other_pages.h"

engine::Ref<GameManager> GameManager::instance;
bool GameManager::IsCatching = false;
bool GameManager::isPickUp = false;

void GameManager::Register(engine::Messages& m) {
  m.Add("OnStart", &GameManager::OnStart);
  m.Add("StartGameAgain", &GameManager::StartGameAgain);
  m.Add("AfterNoBallCall", &GameManager::AfterNoBallCall);
  m.Add("CheckForOvers", &GameManager::CheckForOvers);
  m.Add("ChangeBowler", &GameManager::ChangeBowler);
  m.Add("OnWicketOut", &GameManager::OnWicketOut);
  m.Add("CheckForCatchOut", &GameManager::CheckForCatchOut);
  m.Add("ResetWickets", &GameManager::ResetWickets);
  m.Add("AfterUmpireCall", &GameManager::AfterUmpireCall);
  m.Add("KeepStartThrowing", &GameManager::KeepStartThrowing);
  m.Add("ChangePlayerByDelay", &GameManager::ChangePlayerByDelay);
  m.Add("OnPauseClick", &GameManager::OnPauseClick);
  m.Add("OnResume", &GameManager::OnResume);
  m.Add("OnHome", &GameManager::OnHome);
  m.Add("OnHomeConfirmed", &GameManager::OnHomeConfirmed);
  m.Add("OnHomeCancelled", &GameManager::OnHomeCancelled);
  m.Add("OnRestart", &GameManager::OnRestart);
  m.Add("OnBatting", &GameManager::OnBatting);
  m.Add("OnBowling", &GameManager::OnBowling);
  m.Add("OnMoreGames", &GameManager::OnMoreGames);
  m.Add("ThrowByBoundary", &GameManager::ThrowByBoundary);
  m.Add("DisableParticle", &GameManager::DisableParticle);
  m.Add("LaunchBall", &GameManager::LaunchBall);
  m.Add("OnOkBowlerSwipeHelp", &GameManager::OnOkBowlerSwipeHelp);
  m.Add("OnOkBowlerTapHelp", &GameManager::OnOkBowlerTapHelp);
  m.Add("canSwipe", &GameManager::canSwipe);
  m.Add("AISetBatsmanMovable", &GameManager::AISetBatsmanMovable);
  m.Add("TryShowingBatsmanHandHelp", &GameManager::TryShowingBatsmanHandHelp);
  m.Add("OnOkBatsManSwipeHelp", &GameManager::OnOkBatsManSwipeHelp);
  m.Add("OnBatsManMiss", &GameManager::OnBatsManMiss);
  m.Add("TryAIBatting", &GameManager::TryAIBatting);
  m.Add("LoadParticle", &GameManager::LoadParticle);
}

// The ball resets itself in its Awake, before this runs, so the first delivery of the load is
// started exactly once: here.
void GameManager::Start() {
  if (!MusicController::instance && engine::Resources::Has("MusicController"))
    engine::Resources::Instantiate("MusicController");
  if (MusicController::instance) MusicController::instance->LoadMusic("InGame");
  SetTheme();
  if (ball) {
    ballRigid = ball->rigid ? ball->rigid : ball->node()->GetComponent<engine::Rigidbody>();
    ballRenderer = ball->mesh ? ball->mesh : ball->node()->GetComponent<engine::MeshRenderer>();
  }
  if (bowlerAnim) bowlerController = bowlerAnim->node()->GetComponent<BowlerController>();
  if (batsMan) batsmanController = batsMan->node()->GetComponent<BatsmanController>();
  if (keeperAnim) keeperController = keeperAnim->node()->GetComponent<KeeperController>();
  instance = this;
  isBowling = GameData::IsBowling();
  if (youChooseTxt) youChooseTxt->text = isBowling ? "You Choose: Bowling" : "You Choose: Batting";
  if (swipeFeedback) swipeFeedback->OnSceneStart(!isBowling);
  SetDetail();
  OnStart();
  CheckOrResetScoreBoard();
  SetBatsManSkin();
  SetFieldersSkin();
  // A release that clicks a button of the match screen is that button's, not the force bar's:
  // each click marks its frame.
  if (pauseBtn) {
    engine::Node* screen = pauseBtn;
    while (screen->parent()) screen = screen->parent();
    for (engine::Button* b : screen->GetComponentsInChildren<engine::Button>(true))
      b->onClick.AddListener([this] { buttonClickFrame_ = engine::Time::frameCount(); });
  }
}

void GameManager::Update() {
  if (engine::Input::GetBackKeyDown()) HandleBackKey();
  ControlForceBar();
  if (!stopSwipeTimingNeedle) SwipeTiming();
  if (isBowling) HandleBatsManAI();
  GuardStandstill();
  guard_.Watch(*this, wicketTaken_);
  recorder_.Watch(*this);
}

// Delayed calls, routines and clips all stop while the time scale is 0, so a standstill with no
// page up that ends it would freeze the match for good: the time runs again instead.
void GameManager::GuardStandstill() {
  // On the way home no hint may stop the time under the loading page, or the menu never comes.
  if (leaving_) {
    for (engine::Node* page : {moveTargetHand, moveBatsmanHand, swipeToHitPage})
      if (page) page->SetActive(false);
    engine::Time::SetTimeScale(1);
    return;
  }
  if (engine::Time::timeScale() != 0) return;
  for (const engine::Node* page : {pausePage, moveTargetHand, moveBatsmanHand, swipeToHitPage})
    if (page && page->activeInHierarchy()) return;
  if (deliveryReplay && deliveryReplay->showing()) return;
  engine::Log("Standstill Without A Page");
  engine::Time::SetTimeScale(1);
}

// Leaving the scene ends a delivery still in play: its figures are all in the store by now.
// A window closed during a wicket's signal leaves the delivery to be bowled again on resume: booked
// now, the wicket would stand with the same batsman still in.
void GameManager::OnDestroy() {
  const bool resumesHere = MatchResume::KeptIn("Game");
  if (resumesHere && isWicket && !wasNoBall && releaseTime_ >= 0) return;
  // Closed with a ball in play, the match goes on from the ball after it, as after a restart.
  recorder_.Record(restarted_ || resumesHere);
  if (resumesHere && releaseTime_ >= 0) MatchResume::DeliveryBooked();
}

void GameManager::OnStart() {
  // A wicket that counts ends the scene with the umpire's out signal; a return that reaches the
  // bowler before the signal is over must not start (and count) another delivery.
  if (LegalWicketDecided()) return;
  if (releaseTime_ >= 0) ++deliveriesEnded;
  releaseTime_ = -1;
  prepared_ = false;
  guard_.OnDeliveryStart();
  CancelInvoke("StartGameAgain");
  IsCatching = false;
  isPickUp = false;
  isBatsManHit = false;
  isBatsManAITry = false;
  if (ball && ball->battingTarget) ball->battingTarget->SetPosition({-50, 0, 120});
  canSwipeDirection = false;
  onBounceFirst = false;
  stopSwipeTimingNeedle = true;
  // The needle starts every delivery at the bottom: it must not show the last ball's reading
  // in the first frame of the next window.
  if (needleSwipeTimer)
    needleSwipeTimer->SetAnchoredPosition({needleSwipeTimer->anchoredPosition().x, 0});
  if (targetMoveMark) targetMoveMark->SetBool("CanMove", false);
  if (targetLeftRighMark) targetLeftRighMark->SetBool("CanMove", false);
  if (throwCount <= 1) {
    if (tapToStopHand) {
      tapToStopHand->SetActive(false);
      if (isBowling && !GameData::IsBowlerHelpHelpShown()) tapToStopHand->SetActive(true);
    }
    if (moveTargetHand) moveTargetHand->SetActive(false);
    if (moveBatsmanHand) moveBatsmanHand->SetActive(false);
  }
  if (wasNoBall) {
    // The no ball is recorded once the store books it, with the ball bowled again in its place.
    if (!isWicket && currentBallScore == 0) SetScoreDetailOnBoard("NB");
    if (UmpireController::instance) UmpireController::instance->PlayNoBallAnimation();
    Invoke("AfterNoBallCall", timings::kNoBallSignal);
    return;
  }
  recorder_.Record(restarted_);
  MatchResume::DeliveryBooked();
  if (CricketCamera::instance) CricketCamera::instance->SetCamera("Bowler");
  AfterNoBallCall();
}

void GameManager::StartGameAgain() {
  OnStart();
}

void GameManager::AfterNoBallCall() {
  currentBallScore = 0;
  isScoreTrigger = false;
  if (bowlerController) {
    if (isBowling) {
      bowlerController->RotateToBatsman();
    } else {
      bowlerController->MoveToStartPoint();
      StartRoutine(AIStopForceBar());
    }
  }
  SetDetail();
  const std::string bowler = GameData::GetCurrentBowler();
  const std::string fielding = GameData::GetOtherInningCountry();
  int b = GameData::GetCurrentBall();
  const bool bowledAgain = wasNoBall;
  if (wasNoBall) {
    GameData::SetNoBallsOf(bowler, fielding, 1);
    recorder_.Record(restarted_);
  } else {
    GameData::SetCurrentBall(1);
    b = GameData::GetCurrentBall();
    if (b <= GameData::kBallsInOver) GameData::SetGetTotalBall(1);
  }
  wasNoBall = false;
  isWicket = false;
  wicketTaken_ = false;
  prepared_ = true;
  // The bar runs and shows only for a ball that will be bowled: a seventh ball, or one after
  // the chase is won, is prepared only for the over check to leave half a second later.
  const bool bowled = PreparedDeliveryIsBowled();
  startForceBar = bowled;
  CallOnStartsFielder();
  if (keeperController) {
    keeperController->targetBall = nullptr;
    keeperController->moveToDestination = true;
  }
  if (forceBar) forceBar->SetActive(bowled);
  if (!bowled && tapToStopHand) tapToStopHand->SetActive(false);
  if (b <= GameData::kBallsInOver) GameData::SetBallsOf(bowler, fielding, 1);
  // The no ball is taken off the bowler's figure only together with the ball bowled again in its
  // place, or his overs would read a ball short of the team's until this delivery is booked.
  if (bowledAgain) SetDetail();
  MatchResume::KeepDelivery();
  Invoke("CheckForOvers", timings::kOverCheck);
}

bool GameManager::ChaseWon() {
  return GameData::currentInning != 1 && GameData::GetTotalScore(2) > GameData::GetTotalScore(1);
}

bool GameManager::PreparedDeliveryIsBowled() {
  return GameData::GetCurrentBall() <= GameData::kBallsInOver && !ChaseWon();
}

void GameManager::CheckForOvers() {
  const int b = GameData::GetCurrentBall();
  if (b <= GameData::kBallsInOver) {
    if (ChaseWon()) {
      // The chase is won: the ball just prepared is never bowled, so it is not in the overs.
      if (prepared_ && releaseTime_ < 0) MatchResume::GiveBackPreparedDelivery();
      LeaveTo("GameComplete");
    }
    return;
  }
  EndOverOrInnings();
}

// Six balls bowled, or the over history ran out of cells: the over counts either way, so the
// innings ends with its last over however that over ended. Once per load: a second call in
// the frame of the leave would count the over twice.
void GameManager::EndOverOrInnings() {
  if (overEnded_) return;
  overEnded_ = true;
  const std::string batting = GameData::GetCurrentInningCountry();
  if (GameData::GetOversOf(batting) < GameData::GetCurrentOvers()) {
    GameData::SetOversOf(batting, 1);
    ChangeBowler();
  } else {
    LeaveTo(GameData::currentInning == 1 ? "InningComplete" : "GameComplete");
  }
}

void GameManager::ChangeBowler() {
  if (GameSave::instance)
    GameSave::instance->bowledPlayer.push_back(
        OutPlayer{GameData::GetCurrentBowler(), GameData::GetOtherInningCountry()});
  GameData::SetCurrentBowler("");
  LeaveTo("Over");
}

void GameManager::LeaveTo(const std::string& action) {
  OtherPages::action = action;
  MatchResume::KeepTeamSheet(action);
  engine::SceneManager::LoadScene("GameStart");
}

// A delivery takes one wicket: a shot that clips the stumps and is then caught, or a ball that
// hits them again, is not counted (nor signalled) twice.
void GameManager::OnWicketOut() {
  if (!TakeWicket()) return;
  if (MusicController::instance) MusicController::instance->OnWicketHit();
  DecideWicket();
  if (wicketAnim) wicketAnim->SetBool("Out", true);
  Invoke("ResetWickets", timings::kBowledSignal);
}

void GameManager::CheckForCatchOut() {
  if (!TakeWicket()) return;
  Invoke("ResetWickets", timings::kCaughtSignal);
}

bool GameManager::TakeWicket() {
  if (wicketTaken_) return false;
  wicketTaken_ = true;
  if (!wasNoBall) {
    GameData::SetTotalWicket(1);
    SetScoreDetailOnBoard("Out");
    DecideWicket();
  } else {
    SetScoreDetailOnBoard("NB");  // not out
  }
  return true;
}

// The batsman is recorded out only at the end of the umpire's signal, which also leaves the
// scene: from the moment the stumps or a catch decide a wicket on a legal ball there is no pause
// (and so no restart or home) in between, or the wicket would stand with the same batsman in.
void GameManager::DecideWicket() {
  isWicket = true;
  if (!wasNoBall && pauseBtn) pauseBtn->SetActive(false);
}

bool GameManager::LegalWicketDecided() const {
  return isWicket && !wasNoBall && releaseTime_ >= 0;
}

void GameManager::ResetWickets() {
  if (wasNoBall) {
    if (UmpireController::instance) UmpireController::instance->NoBallAndNotOutAnimEnd();
  } else {
    LoadParticle(2);
    if (UmpireController::instance) UmpireController::instance->PlayOutAnimation();
  }
  if (wicketAnim) wicketAnim->SetBool("Out", false);
}

// Turns the bowler to the ball (at his own height), and throws it to his hands.
static void ReturnToBowler(GameManager& gm) {
  BowlerController* bowler = gm.bowlerController;
  if (!bowler || !gm.ball) return;
  engine::Vec3 b = gm.ball->node()->position();
  engine::Vec3 me = bowler->node()->position();
  engine::Vec3 look{b.x - me.x, 0, b.z - me.z};
  if (look.SqrMagnitude() > 1e-8f) bowler->node()->SetRotation(engine::Quat::LookRotation(look));
  bowler->action = "Catch";
  gm.ball->ThrowBallTo(b, bowler->catchPoint);
}

void GameManager::AfterUmpireCall() {
  autoThorwTime = engine::Time::time();
  ReturnToBowler(*this);
  CallOnStartsFielder();
  OnBallPickUpByFielder();
  Invoke("StartGameAgain", timings::kSixReturnTimeout);
}

void GameManager::KeepStartThrowing() {
  if (!isWicket) {
    if (wasNoBall)
      SetScoreDetailOnBoard("NB");
    else
      OnBallPickUpByFielder();
  }
  SetDetail();
}

void GameManager::ChangePlayerByDelay() {
  const std::string first = GameData::GetFirstStricker();
  GameData::SetFirstStricker(GameData::GetSecondStricker());
  GameData::SetSecondStricker(first);
}

void GameManager::OnPauseClick() {
  if (LegalWicketDecided()) return;  // a click in the frame of the wicket
  engine::Time::SetTimeScale(0);
  if (pauseBtn) pauseBtn->SetActive(false);
  if (pausePage) pausePage->SetActive(true);
}

void GameManager::OnResume() {
  engine::Time::SetTimeScale(1);
  if (pauseBtn) pauseBtn->SetActive(true);
  if (pausePage) pausePage->SetActive(false);
}

void GameManager::OnHome() {
  // A wicket decided while the page was up (a catch in the frame of the pause) stands: the
  // page only lets the umpire's signal go on.
  if (LegalWicketDecided()) return OnResume();
  if (homeConfirm) {
    homeConfirm->SetActive(true);
    return;
  }
  OnHomeConfirmed();
}

void GameManager::OnHomeCancelled() {
  if (homeConfirm) homeConfirm->SetActive(false);
}

void GameManager::HandleBackKey() {
  if (deliveryReplay && deliveryReplay->showing()) {
    deliveryReplay->OnReplayDone();
  } else if (homeConfirm && homeConfirm->activeInHierarchy()) {
    OnHomeCancelled();
  } else if (pausePage && pausePage->activeSelf()) {
    OnResume();
  } else if (pauseBtn && pauseBtn->activeInHierarchy()) {
    // Only while the pause button is offered: not during a wicket's signal.
    OnPauseClick();
  }
}

void GameManager::OnHomeConfirmed() {
  if (homeConfirm) homeConfirm->SetActive(false);
  MatchResume::Forget();
  engine::Time::SetTimeScale(1);
  if (pauseBtn) pauseBtn->SetActive(true);
  if (pausePage) pausePage->SetActive(false);
  StartRoutine(TryLeaving("Menu"));
}

engine::Routine GameManager::TryLeaving(std::string sceneName) {
  leaving_ = true;
  if (loadingPage) loadingPage->SetActive(true);
  co_await engine::WaitSeconds(timings::kHomeLoading);
  co_await engine::WaitSeconds(timings::kHomeLoadingShown);
  engine::SceneManager::LoadScene(sceneName);
}

// The pause page's restart: the time scale outlives the scene, so it is set back to 1 first, or
// the match would load standing still behind a hidden pause page.
void GameManager::OnRestart() {
  if (LegalWicketDecided()) return OnResume();  // as for home
  engine::Time::SetTimeScale(1);
  restarted_ = true;
  // A delivery prepared but not yet bowled is prepared again by the new load: its counts are
  // given back first, so that the new preparation brings them to where they stood (a ball
  // bowled again after a no ball included) rather than counting a ball nobody bowled.
  if (prepared_ && releaseTime_ < 0) MatchResume::GiveBackPreparedDelivery();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}
void GameManager::OnBatting() {
  OnRestart();
}
void GameManager::OnBowling() {
  OnRestart();
}
void GameManager::OnMoreGames() {
  engine::OpenGamePage(moreGamesUrl);
}

void GameManager::SetBatsManSkin() {
  const std::string team = GameData::GetCurrentInningCountry();
  for (SkinController* s : batsmanSkinCont)
    if (s) s->SetDressOf(team);
}

void GameManager::SetFieldersSkin() {
  const std::string team = GameData::GetOtherInningCountry();
  for (SkinController* s : fielderSkinCont)
    if (s) s->SetDressOf(team);
}

void GameManager::SetTheme() {
  ThemeManager::Apply(theme1Stuff, theme2Stuff, theme3Stuff, skyDay, skyNight);
}
