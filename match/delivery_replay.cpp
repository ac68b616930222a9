/*
 * Plays the last tracked ball back in slow motion over a match held still. Update has two modes:
 * with no replay on show it decides whether to offer the button or start by itself, and during one
 * it moves a clock along the track. That clock runs through a side-on pass, a pass from behind the
 * bowler and a final still. OnReplayClick saves the time scale and the screen state, and
 * OnReplayDone puts them back, so the two must stay paired. ShowView picks the camera and PlaceAt
 * draws one moment.
 */
#include "match/delivery_replay.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/path_renderer.h"
#include "engine/render/renderers.h"
#include "engine/ui/text.h"
#include "match/delivery_track.h"
#include "match/game_manager.h"
#include "match/swipe_feedback.h"
#include "match_state/game_data.h"

using engine::Vec3;

void DeliveryReplay::Register(engine::Messages& m) {
  m.Add("OnReplayClick", &DeliveryReplay::OnReplayClick);
  m.Add("OnReplayDone", &DeliveryReplay::OnReplayDone);
}

const DeliveryTrack* DeliveryReplay::Shown() const {
  // Points into the tracker's own track, so callers ask again each time and keep no pointer
  // between frames.
  return tracker && tracker->last() ? &*tracker->last() : nullptr;
}

void DeliveryReplay::Update() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !tracker) return;
  // While a replay is up, the offer logic below is not reached, so the button stays hidden.
  if (showing()) {
    const DeliveryTrack* track = Shown();
    if (!track) return OnReplayDone();
    // Counted in the frame's real time: the match's own stands still behind the replay.
    at_ += engine::Time::unscaledDeltaTime() * slowMotion;
    // ShowView changes view_ before the next line reads it: leaving SideOn rewinds the clock to
    // the start, leaving BehindBowler parks it at the end. In Still the clock runs on, but the
    // clamp below holds the picture on the last moment.
    if (view_ != View::Still && at_ > track->endTime()) {
      ShowView(view_ == View::SideOn ? View::BehindBowler : View::Still);
      at_ = view_ == View::Still ? track->endTime() : track->startTime();
    }
    PlaceAt(std::min(at_, track->endTime()));
    return;
  }
  // Offered once the ball's flight is over and before the next one is bowled, while nothing
  // else holds the match still (the pause page, a hint).
  const bool between = gm->releaseTime() < 0 || gm->LegalWicketDecided();
  const bool pageUp = gm->pausePage && gm->pausePage->activeSelf();
  const bool offer = Shown() && !tracker->recording() && between && !pageUp &&
                     engine::Time::timeScale() != 0 &&
                     !(gm->loadingPage && gm->loadingPage->activeSelf());
  if (replayButton && replayButton->activeSelf() != offer) replayButton->SetActive(offer);
  // The ball is marked as handled before the setting is looked at. So it starts by itself at most
  // once: closing the replay does not reopen it, and switching the setting on later does not start
  // it for the same ball.
  if (offer && tracker->finished() != autoShownFor_) {
    autoShownFor_ = tracker->finished();
    const DeliveryTrack& t = *Shown();
    if (GameData::IsAutoReplayOn() && (t.wicket || t.score == 6)) OnReplayClick();
  }
}

// The time scale outlives the scene: a scene that goes while the replay holds it still (the
// window closed) must not leave the next one standing still.
void DeliveryReplay::OnDestroy() {
  if (showing()) engine::Time::SetTimeScale(scaleBefore_);
}

void DeliveryReplay::OnReplayClick() {
  GameManager* gm = GameManager::instance.get();
  const DeliveryTrack* track = Shown();
  // A second click during a replay must stop here, or the zero time scale would be saved as the
  // one to go back to.
  if (showing() || !gm || !track || track->points.size() < 2) return;
  scaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  pauseWasShown_ = gm->pauseBtn && gm->pauseBtn->activeSelf();
  if (gm->pauseBtn) gm->pauseBtn->SetActive(false);
  // The force bar and the timing column say nothing of the ball on show.
  hidden_.clear();
  for (engine::Node* bar : {gm->forceBar, gm->swipeFeedback ? gm->swipeFeedback->timingColumn : nullptr})
    if (bar) {
      // The earlier state is kept with the bar, so one that was already hidden stays hidden
      // afterwards.
      hidden_.push_back({bar, bar->activeSelf()});
      bar->SetActive(false);
    }
  if (replayButton) replayButton->SetActive(false);
  if (page) page->SetActive(true);
  if (ghostBall) ghostBall->SetActive(true);
  if (path) path->enabled = true;
  // These three captions describe the whole ball and are set once; the headline names the view, so
  // ShowView rewrites it.
  if (timingTxt) timingTxt->text = timingWords();
  if (stumpsTxt) stumpsTxt->text = stumpsWords();
  if (markTxt) markTxt->text = markWords();
  at_ = track->startTime();
  ShowView(View::SideOn);
  PlaceAt(at_);
}

void DeliveryReplay::OnReplayDone() {
  // Without a replay on show there is no saved state to put back, and a stray call would overwrite
  // the current time scale.
  if (!showing()) return;
  ShowView(View::None);
  if (page) page->SetActive(false);
  for (engine::Node* n : {ghostBall, pitchMark, stumpsMark})
    if (n) n->SetActive(false);
  if (path) path->enabled = false;
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->pauseBtn && pauseWasShown_) gm->pauseBtn->SetActive(true);
  for (const auto& [bar, was] : hidden_) bar->SetActive(was);
  hidden_.clear();
  engine::Time::SetTimeScale(scaleBefore_);
}

void DeliveryReplay::ShowView(View v) {
  view_ = v;
  const bool on = v != View::None;
  if (camera) camera->enabled = on;
  if (matchCamera) matchCamera->enabled = !on;
  if (!on || !camera) return;
  // Still counts as not behind, so the closing picture uses the side-on camera.
  const bool behind = v == View::BehindBowler;
  const Vec3 eye = behind ? bowlerEye : sideOnEye, look = behind ? bowlerLook : sideOnLook;
  camera->node()->SetPosition(eye);
  camera->node()->SetRotation(engine::Quat::LookRotation(look - eye));
  camera->fieldOfView = behind ? bowlerFov : sideOnFov;
  if (headline) {
    const DeliveryTrack* t = Shown();
    // The first match wins: a wicket hides the runs, and a no ball hit for four reads "FOUR",
    // while one that brought a single reads "NO BALL". A score of 1 gives "1 RUN", 0 gives "0
    // RUNS".
    std::string result = !t ? "" : t->wicket ? (t->hitStumps ? "BOWLED" : "OUT")
                                 : t->score == 6 ? "SIX"
                                 : t->score == 4 ? "FOUR"
                                 : t->noBall ? "NO BALL"
                                 : std::to_string(t->score) + (t->score == 1 ? " RUN" : " RUNS");
    const char* name = behind ? "BEHIND THE BOWLER" : "SIDE-ON";
    headline->text = std::string("REPLAY  ") + name + "  -  " + result;
  }
}

// Everything is worked out afresh from t, so the clock may jump back between views: the line
// shortens and the marks go out again.
void DeliveryReplay::PlaceAt(double t) {
  const DeliveryTrack* track = Shown();
  if (!track) return;
  const Vec3 ghost = track->PositionAt(t);
  if (ghostBall) ghostBall->SetPosition(ghost);
  if (path) {
    path->points.clear();
    for (const TrackPoint& p : track->points)
      if (p.time <= t) path->points.push_back(p.position);
    // Ends the line at the ball itself, between two recorded points. With points at 0, 0.1 and 0.2
    // and t at 0.15, it holds the first two and then the ghost.
    path->points.push_back(ghost);
    path->shownPoints = path->points.size();
  }
  if (pitchMark) {
    const bool pitched = track->bounce && t >= track->bounce->time;
    pitchMark->SetActive(pitched);
    if (pitched) {
      const Vec3 b = track->bounce->position;
      pitchMark->SetPosition({b.x, pitchHeight, b.z});
    }
  }
  if (stumpsMark) {
    const bool passed = track->atStumps && t >= track->stumpsAt;
    stumpsMark->SetActive(passed);
    if (passed) stumpsMark->SetPosition(*track->atStumps);
  }
}

std::string DeliveryReplay::timingWords() const {
  const DeliveryTrack* t = Shown();
  if (!t || t->shot.empty()) return "NO SHOT";
  bool known = false;
  // TimingError also sets known; the error is put into words only when that comes back true.
  const double error = replay_words::TimingError(*t, known);
  std::string words = t->shot;
  if (known) words += ": " + replay_words::TimingWords(error);
  if (t->contactAt >= 0 && !t->connected) words += ", missed";
  return words;
}

std::string DeliveryReplay::stumpsWords() const {
  const DeliveryTrack* t = Shown();
  GameManager* gm = GameManager::instance.get();
  if (!t || !t->atStumps) return "";
  // Measured from the foot of the middle stump.
  const Vec3 base = gm && gm->batsmanSideStump
                        ? gm->batsmanSideStump->position() - Vec3{0, stumps.height / 2, 0}
                        : Vec3{};
  // Sideways and height offsets only; the depth is dropped.
  const Vec3 at{t->atStumps->x - base.x, t->atStumps->y - base.y, 0};
  return std::string("STUMPS ") + (t->predicted ? "(GOING ON) " : "") +
         replay_words::StumpsWords(at, t->hitStumps, stumps);
}

std::string DeliveryReplay::markWords() const {
  const DeliveryTrack* t = Shown();
  if (!t || !t->zoneSeen || t->contactAt < 0) return "";
  // The ball's line where it came past his shot's zone (where the bat met it, if sooner).
  const std::optional<Vec3> level = t->FirstAtDepth((t->zoneFromZ + t->zoneToZ) / 2);
  // Zone minus ball along x: a zone at 0.5 and a ball at 0.2 give 0.3. The ball is measured at the
  // middle of the zone's depth, so 2 to 3 means 2.5; a track with no point there falls back to the
  // contact point.
  return replay_words::MarkWords(t->zoneX - (level ? level->x : t->atContact.x));
}
