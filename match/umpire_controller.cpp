/*
 * Presents the umpire's calls by combining sound cues, particle effects, camera moves and animator
 * triggers. The handlers that close a signal pass control on: a six returns to GameManager, a no
 * ball returns the camera to the bowler, and an out records the dismissal and loads the GameStart
 * scene. Handlers are registered by name as messages, so a renamed method needs its registered
 * string checked too.
 */
#include "match/umpire_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "match/cricket_camera.h"
#include "match/game_manager.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "match_state/match_resume.h"
#include "presentation/music_controller.h"
#include "squad/other_pages.h"

engine::Ref<UmpireController> UmpireController::instance;

namespace {
constexpr int kAllOut = 10;
}

void UmpireController::Register(engine::Messages& m) {
  m.Add("ShowIndicationForScore", &UmpireController::ShowIndicationForScore);
  m.Add("OnSixHalfWay", &UmpireController::OnSixHalfWay);
  m.Add("PlayNoBallAnimation", &UmpireController::PlayNoBallAnimation);
  m.Add("NoBallAnimEnd", &UmpireController::NoBallAnimEnd);
  m.Add("PlayOutAnimation", &UmpireController::PlayOutAnimation);
  m.Add("NoBallAndNotOutAnimEnd", &UmpireController::NoBallAndNotOutAnimEnd);
  m.Add("CatchOutCamera", &UmpireController::CatchOutCamera);
  m.Add("OutAnimEnd", &UmpireController::OutAnimEnd);
  m.Add("PlayTrigger", &UmpireController::PlayTrigger);
}

// The camera points keep their world place whatever the umpire's figure does.
void UmpireController::Awake() {
  instance = this;
  anim = node()->GetComponent<engine::Animator>();
  if (followPoint) followPoint->SetParent(nullptr, true);
  if (lookAtPoint) lookAtPoint->SetParent(nullptr, true);
}

// Redirects the camera only; nothing here restores the earlier view, so a signal that stays in the
// scene needs a later camera change such as the one in NoBallAnimEnd.
void UmpireController::CameraOnUmpire() {
  if (CricketCamera* cam = CricketCamera::instance.get()) {
    cam->target = followPoint;
    cam->lookAt = lookAtPoint;
  }
}

static void Effect(int id) {
  if (GameManager* gm = GameManager::instance.get()) gm->LoadParticle(id);
}

// Scores other than 4 and 6 give no signal. A six is ignored while one is already in progress, so
// its sound and effect are not repeated; a four has no such guard and plays on each call.
void UmpireController::ShowIndicationForScore(int score) {
  if (score == 6) {
    if (isIndicatingScore) return;
    isIndicatingScore = true;
    MusicController::Cue(SoundCue::Six);
    Effect(0);
    CameraOnUmpire();
    if (anim) anim->SetTrigger("Six");
  } else if (score == 4) {
    MusicController::Cue(SoundCue::Four);
    Effect(1);
    CameraOnUmpire();
    if (anim) anim->SetTrigger("Four");
  }
}

// The six counts as in progress until its return is done: the return books the six, and the
// booking signals it again, which would otherwise set the flag anew with its trigger cleared
// below, leaving no signal to ever clear it (the delivery would never end).
void UmpireController::OnSixHalfWay() {
  if (GameManager* gm = GameManager::instance.get()) gm->AfterUmpireCall();
  if (anim) anim->ResetTrigger("Six");
  isIndicatingScore = false;
}

void UmpireController::PlayNoBallAnimation() {
  MusicController::Cue(SoundCue::NoBall);
  Effect(3);
  CameraOnUmpire();
  if (anim) anim->SetTrigger("NoBall");
}

void UmpireController::NoBallAnimEnd() {
  if (CricketCamera* cam = CricketCamera::instance.get()) cam->SetCamera("Bowler");
}

void UmpireController::PlayOutAnimation() {
  CameraOnUmpire();
  if (anim) anim->SetTrigger("Out");
}

// Uses the same sound and effect as a plain no ball, but its own trigger, so the animator can tell
// the two calls apart.
void UmpireController::NoBallAndNotOutAnimEnd() {
  MusicController::Cue(SoundCue::NoBall);
  Effect(3);
  CameraOnUmpire();
  if (anim) anim->SetTrigger("NotOutAndNoBall");
}

// Turns the view to the umpire without starting a signal; PlayOutAnimation does both.
void UmpireController::CatchOutCamera() {
  CameraOnUmpire();
}

// The dismissal is recorded and the next page chosen before the scene is loaded, because the
// action has to be in place for KeepTeamSheet.
void UmpireController::OutAnimEnd() {
  if (GameSave::instance)
    GameSave::instance->outPlayer.push_back(
        OutPlayer{GameData::GetFirstStricker(), GameData::GetCurrentInningCountry()});
  // With 9 wickets down the action is "Out" and the innings goes on. At 10 it is "InningComplete"
  // in innings 1 and "GameComplete" in any other.
  if (GameData::GetTotalWicket() < kAllOut)
    OtherPages::action = "Out";
  else
    OtherPages::action = GameData::currentInning == 1 ? "InningComplete" : "GameComplete";
  MatchResume::KeepTeamSheet(OtherPages::action);
  engine::SceneManager::LoadScene("GameStart");
}

// Sets just the named trigger; sound, effect and camera are left to the caller.
void UmpireController::PlayTrigger(const std::string& triggerName) {
  if (anim) anim->SetTrigger(triggerName);
}
