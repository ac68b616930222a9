#pragma once
// The batsman at the far end of the pitch: turns a swipe (or the computer's choice) into one of
// six shots, opens the shot's hit zone when its clip says so and, at the clip's contact frame,
// hits the ball toward a landing point drawn from the shot's table or misses.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec2.h"

namespace engine {
class Animator;
class Node;
class Collider;
}  // namespace engine

class BatsmanController : public engine::Behaviour {
 public:
  std::vector<engine::Node*> triggers;  // hit zones, by the index the shot clips pass
  engine::Animator* anim = nullptr;
  engine::Vec2 firstPressPos;
  engine::Vec2 secondPressPos;
  engine::Vec2 currentSwipe;
  std::string currentShot;
  bool isEnter = false;
  engine::Vec2 tempHitValue;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void Update() override;

  void Swipe();
  void TryAiBatting(int id);
  void LoadTrigger(int triggerID);
  void OnZoneEntered(engine::Collider& other);
  void OnHit();
  engine::Vec2 GetHitValue();

  // The shot a swipe direction (length 1, screen y up) chooses; "" when no rule matches.
  static std::string ShotForSwipe(engine::Vec2 swipe);
  // The table a landing-point draw r (1..100) picks: 0 short, 1 normal, 2 long, 3 very long.
  static int TableFor(int r, int difficulty);
  // The inclusive x and z ranges of a shot's row in a table; false for an unknown shot.
  struct HitRange {
    int xMin, xMax, zMin, zMax;
  };
  static bool RangeFor(const std::string& shot, int table, HitRange& out);
  static std::string ShotForId(int id);
  // At a contact frame that missed: "wrong line" when the ball does not come through the hit
  // zone (or is level with it but beside, above or below it), else "early" when it had not
  // reached the open zone and "late" when it had passed it.
  std::string MissWord() const;

 private:
  const engine::Node* OpenZone() const;
  bool BallInOpenZone() const;
  // The computer's shot, timed by his read of the ball (batsman_eye.h): the clip runs at `tempo`
  // until its zone opens, then slowly enough that the zone stays open for a physics step.
  struct ComputerSwing {
    bool active = false;
    std::string shot;
    float zoneOpen = 0;  // seconds into the clip
    float tempo = 1;
  };
  // What the computer's side saw of the ball before, in the store (they survive scene loads):
  // "ComputerLastFlight", milliseconds from the hand to the stumps (0: nothing seen), and
  // "ComputerLastFlightBall", the innings times kBallsAnInnings plus its ball count then.
  static constexpr const char* kLastFlightKey = "ComputerLastFlight";
  static constexpr const char* kLastFlightBallKey = "ComputerLastFlightBall";
  static constexpr int kBallsAnInnings = 1000;  // more than 50 overs' deliveries, no balls too
  static std::optional<float> LastFlightSeen();
  static void RememberFlight(std::optional<float> flight);
  void TimeComputerSwing(const std::string& shot, int zone);
  void HoldComputerSwing();
  ComputerSwing swing_;
};
