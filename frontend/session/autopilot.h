#pragma once
// The autopilot: plays the player's side through the pointer, as a player would. It looks at
// the scene (the controllers' public state, the store and the buttons on screen) and answers
// with presses, drags, releases and swipes; it never calls the game's operations itself.
//
// It is an engine::InputSource, so the headless run and the desktop window (`--autopilot`) use
// the same one: the engine polls it at the start of every frame, it decides from what the last
// frame left, and each step of a gesture fills one frame.
//
// Skill (0 to 1) sets how well it times the force bar and the swipe and how well it aims.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/math/vec2.h"
#include "frontend/session/match_plan.h"
#include "frontend/session/pilot_random.h"

class GameManager;
class Menu;
class OtherPages;
class TeamDetail;
class TargetMovable;

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace frontend::session {

class Autopilot : public engine::InputSource {
 public:
  Autopilot(engine::Engine& engine, std::uint64_t seed, double skill);

  // The match the autopilot sets up in the menu next (teams, overs, toss call ...).
  void SetPlan(const MatchPlan& plan) {
    plans_.clear();
    plan_ = plan;
  }
  // The matches to play in turn: the first now, the next each time the menu comes back after a
  // result (after the last, the first again).
  void SetPlans(std::vector<MatchPlan> plans);
  const MatchPlan& plan() const { return plan_; }
  // Bowl the same delivery every ball instead of bowling by the skill (none: by the skill).
  void SetBowlPlan(std::optional<BowlPlan> plan) { bowlPlan_ = plan; }
  // Detours a player takes, each once in the run: after `homeAt` deliveries of a match the
  // pause page's HOME (and LEAVE), then after `restartAt` deliveries of a later match its
  // RESTART. 0: never.
  void SetDetours(int homeAt, int restartAt) {
    homeAt_ = homeAt;
    restartAt_ = restartAt;
  }
  double skill() const { return skill_; }

  void Poll(engine::InputFrame& frame) override;

  // Gestures made so far, for the tests and the run's statistics.
  struct Counts {
    int taps = 0;
    int barStops = 0;
    int aimDrags = 0;
    int batsmanDrags = 0;
    int swipes = 0;
    int hintOks = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  void Think();
  void ThinkMatch(GameManager& gm);
  void ThinkBowling(GameManager& gm);
  void ThinkBatting(GameManager& gm);
  bool AnswerHints(GameManager& gm);
  bool TakeDetour(GameManager& gm);
  void ThinkSquad(OtherPages& op);
  bool PickOnSheet(TeamDetail& sheet, bool bowler, engine::Node* page);
  bool ThinkMenu();

  // Gestures.
  bool TapButton(engine::Button* button, int settleFrames = 6);
  // Clickable, and what a press at its centre would take (not covered, not off screen).
  bool Reachable(const engine::Button* button) const;
  void TapAt(engine::Vec2 p, int settleFrames);
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps);
  void Swipe(engine::Vec2 direction);
  engine::Vec2 FreePoint() const;  // a point of the screen where a press hits no button
  void Wait(int frames) { waitUntil_ = engine_.frameCount() + frames; }

  // Per delivery of the match scene.
  void NewDeliveryIfNeeded(GameManager& gm);
  void DragMark(const TargetMovable& mark, float targetX, float targetZ);
  int BestShot(GameManager& gm) const;  // by its hit zone's index
  // The shots already weighed, by the difficulty and the fielders' places they were weighed
  // against: the outlook is a function of those alone, and a field stands for many balls.
  struct WeighedField {
    int difficulty = 0;
    std::vector<engine::Vec2> places;
    int best = 0;
  };
  mutable std::vector<WeighedField> weighed_;

  engine::Engine& engine_;
  engine::ScriptedInput script_;
  PilotRandom rng_;
  double skill_;
  std::optional<BowlPlan> bowlPlan_;
  MatchPlan plan_;
  std::vector<MatchPlan> plans_;
  size_t planIndex_ = 0;
  bool resultSeen_ = false;  // a result page since the last menu
  Counts counts_;
  long long waitUntil_ = 0;
  int homeAt_ = 0, restartAt_ = 0;
  bool wentHome_ = false, restarted_ = false;

  // The delivery the per-delivery choices belong to.
  int deliveryLoad_ = -1;  // the scene load it belongs to (controllers may reuse an address)
  int deliveryKey_ = -1;
  bool holdingForBar_ = false;
  float barTarget_ = 0.7f;
  bool barStopped_ = false;
  bool aimed_ = false;
  bool batsmanMoved_ = false;
  bool swiped_ = false;
  int shot_ = 0;           // the shot of this delivery, by its hit zone's index
  bool readField_ = false;  // the shot is still to be chosen against the field
  float timingError_ = 0;  // seconds early (+) or late (-) of the swipe
  float stanceError_ = 0;  // world units off the ball's line
  bool ballFalling_ = false, ballPitched_ = false;  // what the delivery has done so far
  float aimX_ = 0, aimZ_ = 8;
  float lastAimX_ = 1e9f, lastAimZ_ = 1e9f;
  int aimGlideFrames_ = 0;

  // Per load of the menu scene.
  int menuLoad_ = -1;
  double coinHuntStart_ = 0;  // unscaled seconds at the menu's load

  // Per load of the squad scene.
  int squadLoad_ = -1;
  bool squadTapped_ = false;
  bool bowlerPicked_ =
      false;  // a bowler tapped on this load's sheet (the store may hold a stale one)
  int squadAttempts_ = 0;
};

// The autopilot for the desktop window (`--autopilot`): plays the matches the options ask for,
// one after another, on the engine it is given as input source. Null, with `error` set (several
// lines, the teams listed), when a team name is unknown or both sides are the same.
std::unique_ptr<Autopilot> MakeAutopilot(engine::Engine& engine, const frontend::Options& options,
                                         std::uint64_t seed, std::string& error);

}  // namespace frontend::session
