// Scoring and the scoreboard of the match controller: boundaries, the automatic return from
// far beyond the rope, the booking of a delivery's runs, the over history and the labels.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "match/bowler_controller.h"
#include "match/chase_line.h"
#include "match/fielder_controller.h"
#include "match/game_manager.h"
#include "match/match_rules.h"
#include "match/projectile.h"
#include "match/umpire_controller.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/game_timings.h"
#include "match_state/scorecard.h"
#include "presentation/music_controller.h"

namespace {

// A missing centre or ball reads as distance 0, which keeps the boundary tests from passing. The
// distance is a straight line in space, so the ball's height counts too.
float DistanceFromCentre(const GameManager& gm) {
  if (!gm.centerPoint || !gm.ball) return 0;
  return engine::Vec3::Distance(gm.centerPoint->position(), gm.ball->node()->position());
}

void Signal(int score) {
  if (UmpireController::instance) UmpireController::instance->ShowIndicationForScore(score);
}

}  // namespace

// Runs each frame from Projectile::Update. Well past the rope the check no longer waits for a
// collision, so a ball that touches nothing out there is still brought back.
void GameManager::BallUpdates() {
  distanceToCalculateScore = DistanceFromCentre(*this);
  if (distanceToCalculateScore >= boundarySize + match_rules::kEveryFrameBeyond)
    CheckBallPosition();
}

// Starts the automatic return of a ball far outside the ground. isPickUp marks a return as under
// way, so repeated checks do not schedule a second one. A six is handled first and leaves before
// the distance test, so no throw is scheduled for it.
void GameManager::CheckBallPosition() {
  distanceToCalculateScore = DistanceFromCentre(*this);
  const float now = engine::Time::time();
  if (currentBallScore == 6) {
    if (now > autoThorwTime + timings::kReturnRetry) {
      isPickUp = true;
      if (isBatsManHit) Signal(6);
    }
    return;
  }
  if (distanceToCalculateScore >= match_rules::kAutoReturn) {
    if (!isPickUp) {
      // Four is given only to a hit ball with no score yet and no wicket, so a miss that runs this
      // far adds nothing.
      if (currentBallScore == 0 && isBatsManHit && !isWicket) currentBallScore = 4;
      autoThorwTime = now;
      isPickUp = true;
      Invoke("ThrowByBoundary", timings::kBoundaryThrow);
    } else if (now > autoThorwTime + timings::kReturnRetry) {
      autoThorwTime = now;
      // The ball is still out after the retry time: dropping the flag lets the next check schedule
      // another throw.
      isPickUp = false;
    }
  }
}

// Only a shot's first bounce counts. With boundarySize 69.2, landing at 70 is a six, while landing
// at 60 just records the bounce, so that reaching the rope later gives four.
void GameManager::OnBallFirstBounce() {
  if (onBounceFirst || !isBatsManHit) return;
  onBounceFirst = true;
  distanceToCalculateScore = DistanceFromCentre(*this);
  if (distanceToCalculateScore >= boundarySize) {
    currentBallScore = 6;
    isPickUp = true;
    Signal(6);
  }
}

// Striking the boundary before any bounce, at boundarySize or beyond, is a six. Otherwise a shot
// still without a score gets four, and a score already set is left alone.
void GameManager::OnBoundaryHit() {
  if (!isBatsManHit) return;
  distanceToCalculateScore = DistanceFromCentre(*this);
  if (distanceToCalculateScore >= boundarySize && !onBounceFirst) {
    onBounceFirst = true;
    currentBallScore = 6;
    Signal(6);
    engine::Log("Its 6 By Bounday");
  } else if (currentBallScore == 0) {
    engine::Log("Its 4 By Bounday");
    currentBallScore = 4;
  }
}

void GameManager::OnBallGroundHit() { MusicController::Cue(SoundCue::Pitch); }

// Runs after the delay set by CheckBallPosition and measures again, since the ball may have moved.
// The limit is a little lower than the one that started the return: a ball now at 69.7 is still
// thrown, one at 69.3 is not and frees isPickUp. Both cases go on to book the delivery.
void GameManager::ThrowByBoundary() {
  distanceToCalculateScore = DistanceFromCentre(*this);
  if (currentBallScore == 6) return;
  if (distanceToCalculateScore >= match_rules::kAutoReturnValid && isPickUp) {
    if (bowlerController && ball) {
      engine::Vec3 b = ball->node()->position();
      engine::Vec3 me = bowlerController->node()->position();
      // The height difference is dropped so the bowler turns without tilting; the length test
      // below skips the turn when the ball is directly over him.
      engine::Vec3 look{b.x - me.x, 0, b.z - me.z};
      if (look.SqrMagnitude() > 1e-8f)
        bowlerController->node()->SetRotation(engine::Quat::LookRotation(look));
      bowlerController->action = "Catch";
      ball->ThrowBallTo(b, bowlerController->catchPoint);
    }
    CallOnStartsFielder();
    if (currentBallScore == 0 && isBatsManHit && !isWicket) currentBallScore = 4;
  } else {
    isPickUp = false;
  }
  OnBallPickUpByFielder();
}

// Books the delivery. A missed ball only gets its symbol on the board, while a hit ball also adds
// runs to the team and the striker.
void GameManager::OnBallPickUpByFielder() {
  // The ball is already being dealt with, so a boundary throw still waiting must not fire and book
  // it again.
  CancelInvoke("ThrowByBoundary");
  if (!isBatsManHit) {
    // A missed no ball keeps its "NB", also when it hit the stumps (not out) on its way.
    if (wasNoBall)
      SetScoreDetailOnBoard("NB");
    else if (!isWicket)
      SetScoreDetailOnBoard(std::to_string(currentBallScore));
    return;
  }
  // Several paths can end the same hit ball; this flag lets its runs be added once.
  if (isScoreTrigger) return;
  isScoreTrigger = true;
  distanceToCalculateScore = DistanceFromCentre(*this);
  const float d = distanceToCalculateScore;
  if (d >= boundarySize) {
    // Covers a ball beyond the rope for which no contact has set a score: four if it bounced, six
    // if not.
    if (currentBallScore == 0 && !isWicket) currentBallScore = onBounceFirst ? 4 : 6;
    engine::Log("Its Boundary");
  } else if (currentBallScore == 0 && !isWicket) {
    // A ball fielded at 45 units gives 2 runs, one at exactly 42 gives 1.
    currentBallScore = match_rules::RunsByDistance(d);
  }
  Signal(currentBallScore);
  GameData::SetTotalScore(currentBallScore);
  GameData::SetScoreOf(GameData::GetFirstStricker(), GameData::GetCurrentInningCountry(),
                       currentBallScore);
  if (currentBallScore == 2) {
    Invoke("ChangePlayerByDelay", timings::kChangeEnds);
    engine::Log("Change Player");
  }
  // A wicket's own symbol is not overwritten by a run count, except on a no ball that brought
  // runs.
  if (!isWicket || (wasNoBall && currentBallScore >= 1))
    SetScoreDetailOnBoard(std::to_string(currentBallScore));
  // Comes after the totals are changed, because the labels are read back from GameData.
  SetDetail();
}

void GameManager::CallOnStartsFielder() {
  for (FielderController* f : filders)
    if (f) f->OnStart();
}

// The cell index is the current bowler's ball count. The text is saved as well as drawn, so
// CheckOrResetScoreBoard can rebuild the row from it. An index outside the saved cells is not
// stored but is still passed on, since SetBoradImage ends the over on it.
void GameManager::SetScoreDetailOnBoard(const std::string& val) {
  const int i =
      GameData::GetBallsOf(GameData::GetCurrentBowler(), GameData::GetOtherInningCountry());
  if (GameSave::instance) {
    auto& cells = GameSave::instance->currentScoreData;
    if (i >= 0 && i < static_cast<int>(cells.size())) cells[static_cast<size_t>(i)].val = val;
  }
  SetBoradImage(val, i);
}

void GameManager::SetBoradImage(const std::string& val, int currentBall) {
  const int symbol = match_rules::SymbolIndexOf(val);
  const int cellCount =
      GameSave::instance ? static_cast<int>(GameSave::instance->currentScoreData.size()) : 0;
  const bool hasImage = currentBall >= 0 && currentBall < static_cast<int>(scoreImage.size()) &&
                        scoreImage[static_cast<size_t>(currentBall)];
  const bool hasSymbol =
      symbol < static_cast<int>(scoreSymbol.size()) && scoreSymbol[static_cast<size_t>(symbol)];
  // A ball with no image, saved cell or symbol to show is taken as the end of the over, so drawing
  // a symbol can also move the match on.
  if (!hasImage || currentBall >= cellCount || !hasSymbol) {
    engine::Log("Lots Of Ball Throws");
    // A wicket that counts is signalled and the batsman walks first; the over then ends as a
    // bowled-out over does, when the next load prepares its seventh delivery.
    if (wicketTaken_ && !wasNoBall) {
      GameData::ResetCurrentBall();
      GameData::SetCurrentBall(GameData::kBallsInOver);
      return;
    }
    EndOverOrInnings();
    return;
  }
  engine::RawImage* cell = scoreImage[static_cast<size_t>(currentBall)];
  cell->texture = scoreSymbol[static_cast<size_t>(symbol)];
  cell->enabled = true;
}

// Redraws the earlier balls from the saved cells. Cell 0 is not used and the current ball is left
// out: a count of 4 redraws cells 1 to 3. A cell without a saved value gets the blank symbol.
void GameManager::CheckOrResetScoreBoard() {
  const int n =
      GameData::GetBallsOf(GameData::GetCurrentBowler(), GameData::GetOtherInningCountry());
  if (!GameSave::instance) return;
  if (GameSave::instance->currentScoreData.empty()) GameSave::instance->ResetScoreData();
  for (int i = 1; i <= n - 1; ++i) {
    const auto& cells = GameSave::instance->currentScoreData;
    std::string text;
    if (i < static_cast<int>(cells.size()) && cells[static_cast<size_t>(i)].val)
      text = *cells[static_cast<size_t>(i)].val;
    SetBoradImage(text, i);
  }
}

// Refreshes the labels from GameData and changes no score. Each label is optional and is skipped
// when null.
void GameManager::SetDetail() {
  const std::string batting = GameData::GetCurrentInningCountry();
  const std::string fielding = GameData::GetOtherInningCountry();
  const std::string striker = GameData::GetFirstStricker();
  const std::string other = GameData::GetSecondStricker();
  const std::string bowler = GameData::GetCurrentBowler();
  if (currentPlayingCountryTxt) currentPlayingCountryTxt->text = match_rules::ShortCountry(batting);
  if (playedOrUnPlayedCountryTxt)
    playedOrUnPlayedCountryTxt->text = match_rules::ShortCountry(fielding);
  if (ballVsWicketScoreTxt)
    ballVsWicketScoreTxt->text = std::to_string(GameData::GetTotalScore()) + "-" +
                                 std::to_string(GameData::GetTotalWicket());
  if (strickerNameTxt) strickerNameTxt->text = match_rules::ShortName(striker);
  if (nonStrickerNameTxt) nonStrickerNameTxt->text = match_rules::ShortName(other);
  if (strickerScoreTxt)
    strickerScoreTxt->text = std::to_string(GameData::GetScoreOf(striker, batting));
  if (nonStrickerScoreTxt)
    nonStrickerScoreTxt->text = std::to_string(GameData::GetScoreOf(other, batting));
  if (bowlerNameTxt) bowlerNameTxt->text = match_rules::ShortName(bowler);
  const int balls = GameData::GetBallsOf(bowler, fielding);
  const int noBalls = GameData::GetNoBallsOf(bowler, fielding);
  // No balls are part of the bowler's count but not of his over: 5 balls with 1 no ball show as 4.
  const int legal = balls - noBalls;
  if (bowlerBalls) bowlerBalls->text = OversText(legal);
  if (noBallTxt && noBalls > 0) noBallTxt->text = "(NB: " + std::to_string(noBalls) + ")";
  const int t = GameData::GetTotalBall();
  if (totalBallsTxt) totalBallsTxt->text = "(" + OversText(t) + " )";
  if (inningFirstScore)
    inningFirstScore->text =
        GameData::currentInning == 2 ? "SCORE : " + std::to_string(GameData::GetTotalScore(1)) : "";
  if (chaseTxt) {
    // A ball counted by its preparation and not bowled yet is still one of the balls left.
    const int bowled = t - (prepared_ && releaseTime_ < 0 ? 1 : 0);
    const bool chasing = GameData::currentInning == 2;
    chaseTxt->text = chasing ? chase_line::Text(GameData::GetTotalScore(1), GameData::GetTotalScore(),
                                                GameData::kBallsInOver * GameData::GetCurrentOvers() - bowled)
                             : "";
    // The line's backdrop shows only in the chase.
    if (engine::Node* box = chaseTxt->node()->parent()) box->SetActive(chasing);
  }
}

void GameManager::LoadParticle(int id) {
  StartRoutine(TryLoadParticle(id));
}

// Waits before showing the effect, then schedules the switch-off. An id out of range or an empty
// slot shows nothing.
engine::Routine GameManager::TryLoadParticle(int id) {
  co_await engine::WaitSeconds(timings::kEffectDelay);
  if (id >= 0 && id < static_cast<int>(particleEffects.size()) &&
      particleEffects[static_cast<size_t>(id)])
    particleEffects[static_cast<size_t>(id)]->SetActive(true);
  Invoke("DisableParticle", timings::kEffectShown);
}

// Switches off the whole list, so the timer need not know which effect was shown.
void GameManager::DisableParticle() {
  for (engine::Node* p : particleEffects)
    if (p) p->SetActive(false);
}
