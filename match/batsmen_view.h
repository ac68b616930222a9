#pragma once
// How the two batsmen are seen, apart from what the game does with them: each stands the way
// his hand is (a left-hander is the mirror image of a right-hander, on the other side of the
// ball's line), the striker moves his feet and brings the bat to where the ball will be at the
// contact frame, the non-striker backs up as the bowler runs in, and on a two both run between
// the wickets before the change of ends. Only the figures' bodies move; the batsman's node,
// his mark and his hit zones stay where the game has them.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"

namespace engine {
class FigureRig;
class Node;
}  // namespace engine

class BatsmenView : public engine::Behaviour {
 public:
  engine::FigureRig* striker = nullptr;
  engine::FigureRig* nonStriker = nullptr;
  // Where the ball passes the striker, across his node (x, metres; negative: on his left as the
  // scene stands him).
  float ballLine = -1.1f;
  float pitchLength = 17.7f;  // metres a run covers, crease to crease
  float backingUp = 1.6f;     // metres the non-striker walks in with the bowler
  float runSpeed = 6.5f;      // metres a second between the wickets
  // How far his feet go for the ball, metres along and across the pitch.
  float reachAlong = 2.4f, reachAcross = 0.8f;
  // Metres a runner keeps from the bowler as he passes him (two bodies and a stride between).
  float passingClearance = 1.2f;

  void Register(engine::Messages& m) override {}
  void Start() override;
  void Update() override;

 private:
  void ReadHands();
  void Swing(float dt);
  engine::Vec3 Heading(const engine::FigureRig& runner, float across) const;
  engine::Vec3 SideOf(const engine::FigureRig& runner, float across, engine::Vec3 bowler) const;
  void RunRound(engine::FigureRig& runner, float across, engine::Vec3 side, engine::Vec3 bowler);
  bool wasRunning_ = false;
  engine::Vec3 strikerSide_, nonStrikerSide_;
  float checkIn_ = 0;  // seconds to the next look at who is on strike
  std::string strikerName_;
  float run_ = 0;      // metres run on a two in this delivery
  float runSide_ = 0;  // the striker's place across his node, kept from the start of a run
  float backed_ = 0;   // metres the non-striker has walked in
  engine::Vec3 feet_;  // the striker's footwork, in his node's space
  engine::Vec3 wantFeet_;
};
