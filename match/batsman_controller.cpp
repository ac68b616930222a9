#include "match/batsman_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "match/ball_reading.h"
#include "match/batsman_eye.h"
#include "match/game_manager.h"
#include "match/projectile.h"
#include "match/swipe_feedback.h"
#include "match_state/game_data.h"

namespace {
// The order counts: RangeFor treats every value from kLong up as far.
enum Table { kShort = 0, kNormal = 1, kLong = 2, kVeryLong = 3 };
constexpr int kVeryLongExtra = 35;  // units added to the far ends of the long table
}  // namespace

void BatsmanController::Register(engine::Messages& m) {
  m.Add("LoadTrigger", &BatsmanController::LoadTrigger);
  m.Add("OnHit", &BatsmanController::OnHit);
  m.Add("TryAiBatting", &BatsmanController::TryAiBatting);
}

void BatsmanController::Awake() {
  anim = node()->GetComponent<engine::Animator>();
}

// The swipe hint is put away by a swipe, so swipes are read while it shows even when the window
// has closed: the contact frame of a shot swiped early can close it in the very frame the hint
// came up, and the game would stand still for good.
void BatsmanController::Update() {
  GameManager* gm = GameManager::instance.get();
  if (gm && (!gm->stopSwipeTimingNeedle || gm->SwipeHintShown())) Swipe();
  HoldComputerSwing();
}

// Expects a unit vector, where 0.5 lies 30° off an axis. (0.3, 0.95) is an UpperCut, (-0.6, 0.8) a
// SquererCut and (0.6, 0.8) a Pull. A zero vector, from a tap without movement, gives an empty
// string.
std::string BatsmanController::ShotForSwipe(engine::Vec2 s) {
  const float x = s.x, y = s.y;
  std::string shot;
  if (y > 0 && -0.5f < x && x < 0.5f) shot = "UpperCut";
  if (y < 0 && -0.5f < x && x < 0.5f) shot = "Sweep";
  if (x < 0 && -0.5f < y && y < 0.5f) {
    shot = "Hook";
  } else if (x < -0.5f) {
    if (y > 0.5f) shot = "SquererCut";
    if (y < -0.5f) shot = "LateCut";
  }
  if (x > 0 && -0.5f < y && y < 0.5f) {
    shot = "Pull";
  } else if (x > 0.5f) {
    if (y > 0.5f) shot = "Pull";
    if (y < -0.5f) shot = "Sweep";
  }
  return shot;
}

void BatsmanController::Swipe() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || gm->isBowling) return;
  if (engine::Input::GetPointerDown()) firstPressPos = engine::Input::pointerPosition();
  if (!engine::Input::GetPointerUp()) return;
  secondPressPos = engine::Input::pointerPosition();
  currentSwipe = secondPressPos - firstPressPos;
  const float len = currentSwipe.Magnitude();
  currentSwipe = len > 0.00001f ? currentSwipe / len : engine::Vec2{};
  if (gm->swipeToHitPage && gm->swipeToHitPage->activeSelf()) {
    engine::Time::SetTimeScale(1);
    GameData::SetSwipeHelpShownTo(1);
    gm->swipeToHitPage->SetActive(false);
  }
  if (gm->stopSwipeTimingNeedle) return;  // the hint's swipe after the window closed plays no shot
  const std::string shot = ShotForSwipe(currentSwipe);
  if (shot.empty()) return;
  if (anim) anim->SetTrigger(shot);
  currentShot = shot;
}

std::string BatsmanController::ShotForId(int id) {
  switch (id) {
    case 2:
      return "LateCut";
    case 3:
      return "Sweep";
    case 4:
      return "UpperCut";
    case 5:
      return "SquererCut";
    case 6:
      return "Hook";
    default:
      return "Pull";
  }
}

void BatsmanController::TryAiBatting(int id) {
  const int r1 = engine::Random::Range(1, 7);
  const int r2 = engine::Random::Range(0, 101);
  if (id == -100) id = r1;
  if (id == 4) {
    int lo = 50, hi = -1;
    switch (GameData::GetCurrentDifficulty()) {
      case 1:
        hi = 80;
        break;
      case 2:
        hi = 70;
        break;
      case 3:
        hi = 60;
        break;
      default:
        break;
    }
    if (!(r2 >= lo && r2 <= hi)) id = 3;
  }
  const std::string shot = ShotForId(id);
  int zone = 0;
  while (zone < 5 && ShotForId(zone + 1) != shot) ++zone;
  TimeComputerSwing(shot, zone);
  if (anim) anim->SetTrigger(shot);
  currentShot = shot;
}

// Reads the ball at the moment of the choice and sets the clip's tempo so that the shot's zone
// opens when he judges the ball will reach it.
void BatsmanController::TimeComputerSwing(const std::string& shot, int zone) {
  swing_ = {};
  GameManager* gm = GameManager::instance.get();
  if (!anim || !anim->controller() || !gm || !gm->ball || !gm->ballRigid ||
      zone >= static_cast<int>(triggers.size()) || !triggers[static_cast<size_t>(zone)])
    return;
  float zoneOpen = -1;
  for (const engine::AnimatorState& state : anim->controller()->states())
    if (state.name == shot)
      for (const engine::AnimationEvent& e : state.clip.events)
        if (e.function == "LoadTrigger" && zoneOpen < 0) zoneOpen = e.time;
  if (zoneOpen <= 0) return;
  ball_reading::BallReading ball;
  ball.position = gm->ball->node()->position();
  ball.velocity = gm->ballRigid->velocity;
  ball.pitched = ball.velocity.y > 0;  // on its way down until it pitches
  ball.pace = gm->GetForceValue();
  ball.groundY = Projectile::kRadius;
  const std::optional<float> arrival =
      ball_reading::SecondsToDepth(ball, triggers[static_cast<size_t>(zone)]->position().z);
  if (!arrival) return;
  // What he compares with the last ball: how long it takes from the hand to his stumps.
  std::optional<float> flight;
  if (gm->batsmanSideStump && gm->releaseTime() >= 0)
    if (std::optional<float> toStumps =
            ball_reading::SecondsToDepth(ball, gm->batsmanSideStump->position().z))
      flight = static_cast<float>(engine::Time::time() - gm->releaseTime()) + *toStumps;
  const float spread =
      batsman_eye::MisjudgeSpread(GameData::GetCurrentDifficulty(), LastFlightSeen(), flight, *arrival);
  RememberFlight(flight);
  const float played = *arrival * (1 + engine::Random::Range(-spread, spread));
  swing_ = {true, shot, zoneOpen, batsman_eye::Tempo(zoneOpen, played)};
  anim->speed = swing_.tempo;
}

// The side's batsmen watch every ball of the innings, from either end: what they saw of the last
// one is kept in the store with the innings and the ball it was, since the scene is loaded afresh
// after every over and wicket. Only the ball just before counts (a no ball bowled again is the
// same ball number).
std::optional<float> BatsmanController::LastFlightSeen() {
  const int ball = GameData::currentInning * kBallsAnInnings + GameData::GetTotalBall();
  const int seen = engine::Prefs::GetInt(kLastFlightBallKey, -1);
  const int ms = engine::Prefs::GetInt(kLastFlightKey, 0);
  if (ms <= 0 || ball - seen < 0 || ball - seen > 1) return std::nullopt;
  return static_cast<float>(ms) / 1000;
}

void BatsmanController::RememberFlight(std::optional<float> flight) {
  engine::Prefs::SetInt(kLastFlightKey, flight ? static_cast<int>(std::lround(*flight * 1000)) : 0);
  engine::Prefs::SetInt(kLastFlightBallKey,
                        GameData::currentInning * kBallsAnInnings + GameData::GetTotalBall());
}

// Before the animator's step: a quick swing must not pass its zone's opening and its contact in
// one step (the zone would open and close unseen), so the step that reaches the opening ends
// just past it.
void BatsmanController::HoldComputerSwing() {
  if (!swing_.active || !anim || !anim->IsInState(swing_.shot) || !anim->currentState()) return;
  const float t = static_cast<float>(anim->normalizedTime()) * anim->currentState()->clip.length;
  const float dt = engine::Time::deltaTime();
  if (dt > 0 && t < swing_.zoneOpen && t + swing_.tempo * dt > swing_.zoneOpen)
    anim->speed = (swing_.zoneOpen - t + batsman_eye::kPastTheOpening) / dt;
}

void BatsmanController::LoadTrigger(int triggerID) {
  if (swing_.active && anim) {
    swing_.active = false;
    anim->speed = batsman_eye::kZoneOpenTempo;
  }
  for (engine::Node* t : triggers)
    if (t) t->SetActive(false);
  if (triggerID >= 0 && triggerID < static_cast<int>(triggers.size()) &&
      triggers[static_cast<size_t>(triggerID)])
    triggers[static_cast<size_t>(triggerID)]->SetActive(true);
}

void BatsmanController::OnZoneEntered(engine::Collider& other) {
  if (other.node()->name == "Ball") isEnter = true;
}

void BatsmanController::OnHit() {
  if (anim) {
    anim->SetInteger("Random", 0);
    anim->speed = 1;  // the computer's tempo was for this shot only
    swing_.active = false;
  }
  GameManager* gm = GameManager::instance.get();
  if (gm) {
    if (isEnter || BallInOpenZone()) {
      gm->OnBatsManHitBall(GetHitValue());
    } else {
      gm->OnBatsManMiss();
      // The player's swipe did not connect: tell him whether he was early or late.
      if (!gm->isBowling && !gm->isWicket && gm->swipeFeedback)
        gm->swipeFeedback->ShowWord(MissWord());
    }
  }
  isEnter = false;
  for (engine::Node* t : triggers)
    if (t) t->SetActive(false);
}

// Difficulties other than 1 and 3 count as 2. A roll of 5 is short at 1 and long otherwise; 40 is
// long at 3 and normal otherwise; 75 is very long at 3 and long otherwise; above 80 is very long
// for all.
int BatsmanController::TableFor(int r, int difficulty) {
  const int d = (difficulty == 1 || difficulty == 3) ? difficulty : 2;
  if (r <= 9) return d == 1 ? kShort : kLong;
  if (r <= 29) return kLong;
  if (r <= 49) return d == 3 ? kLong : kNormal;
  if (r <= 70) return kNormal;
  if (r <= 80) return d == 3 ? kVeryLong : kLong;
  return kVeryLong;
}

// `e` pushes out only the far ends: a very long Hook has x from -90 to -31 and z from -90 to -1.
// An unknown shot returns false and leaves `o` untouched, and GetHitValue then falls back to
// tempHitValue.
bool BatsmanController::RangeFor(const std::string& shot, int table, HitRange& o) {
  const int e = table == kVeryLong ? kVeryLongExtra : 0;
  const bool far = table >= kLong;
  if (shot == "UpperCut") {
    o = {-35, 34, 35, far ? 50 + e : 50};
  } else if (shot == "Sweep") {
    if (table == kShort)
      o = {15, 19, -15, 9};
    else if (table == kNormal)
      o = {20, 24, -20, 14};
    else
      o = {20, 24 + e, -20, 14 + e};
  } else if (shot == "Hook") {
    if (table == kShort)
      o = {-20, -11, -15, -1};
    else if (table == kNormal)
      o = {-36, -11, -20, -1};
    else
      o = {-55 - e, -31, -55 - e, -1};
  } else if (shot == "SquererCut") {
    if (table == kShort)
      o = {-20, -11, -15, -1};
    else if (table == kNormal)
      o = {-35, -11, -20, -1};
    else
      o = {-55 - e, -31, -55 - e, -1};
  } else if (shot == "LateCut") {
    if (table == kShort)
      o = {-15, -11, -10, 9};
    else if (table == kNormal)
      o = {-20, -11, -10, 9};
    else
      o = {-55 - e, -31, -10, 9};
  } else if (shot == "Pull") {
    if (table == kShort)
      o = {0, 9, -10, -1};
    else if (table == kNormal)
      o = {0, 26, -25, -1};
    else
      o = {0, 54 + e, -55 - e, -1};
  } else {
    return false;
  }
  return true;
}

engine::Vec2 BatsmanController::GetHitValue() {
  const int r = engine::Random::Range(1, 101);
  const int difficulty = GameData::GetCurrentDifficulty();
  const int table = TableFor(r, difficulty);
  if (table == kVeryLong) {
    engine::Log("35");
    if (difficulty == 3 && r >= 81) engine::Log("35");
  }
  HitRange h;
  if (!RangeFor(currentShot, table, h)) return tempHitValue;
  const int x = engine::Random::Range(h.xMin, h.xMax + 1);
  const int z = engine::Random::Range(h.zMin, h.zMax + 1);
  return {static_cast<float>(x), static_cast<float>(z)};
}

const engine::Node* BatsmanController::OpenZone() const {
  const engine::Node* zone = nullptr;
  for (const engine::Node* t : triggers)
    if (t && t->activeSelf()) zone = t;
  return zone;
}

// The zone is open from one frame to the next, and the physics steps 50 times a second against
// 60 frames: in one frame of six it does not step at all, and the zone never sees the ball. The
// ball standing in the open zone at the contact frame has met the bat all the same.
bool BatsmanController::BallInOpenZone() const {
  const GameManager* gm = GameManager::instance.get();
  const engine::Node* zone = OpenZone();
  if (!gm || !gm->ball || !zone) return false;
  const auto* box = zone->GetComponent<engine::BoxCollider>();
  if (!box) return false;
  const engine::Vec3 local = zone->InverseTransformPoint(gm->ball->node()->position());
  const engine::Vec3 reach = box->size / 2 + engine::Vec3::One() * Projectile::kRadius;
  return std::fabs(local.x) <= reach.x && std::fabs(local.y) <= reach.y &&
         std::fabs(local.z) <= reach.z;
}

std::string BatsmanController::MissWord() const {
  GameManager* gm = GameManager::instance.get();
  const engine::Node* zone = OpenZone();
  if (!gm || !gm->ball || !zone) return "missed";
  // A ball that never came through the zone was off his line, whenever he swung.
  if (gm->swipeFeedback && !gm->swipeFeedback->onLine()) return "wrong line";
  const auto* box = zone->GetComponent<engine::BoxCollider>();
  const float half = box ? box->size.z / 2 : 0;
  // In the zone's frame +z points down the pitch, toward the bowler.
  const float along = zone->InverseTransformPoint(gm->ball->node()->position()).z;
  if (along > half) return "early";
  if (along < -half) return "late";
  // Level with the zone but outside it: above, below or beside the bat.
  return "wrong line";
}
