#pragma once
// How the two batsmen are seen, apart from what the game does with them: each stands the way
// his hand is (a left-hander is the mirror image of a right-hander), the non-striker backs up
// as the bowler runs in, and on a two both run between the wickets before the change of ends.
// Only the figures' bodies move; the batsman's node, his mark and his hit zones stay put.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class FigureRig;
class Node;
}  // namespace engine

class BatsmenView : public engine::Behaviour {
 public:
  engine::FigureRig* striker = nullptr;
  engine::FigureRig* nonStriker = nullptr;
  // The ball passes on the batsman's left as the scene stands him (his -x): a right-hander then
  // shows mirrored, so the ball always passes in front of him.
  bool ballOnLeft = false;
  float pitchLength = 20.1f;  // metres between the wickets, what a run covers
  float backingUp = 1.6f;     // metres the non-striker walks in with the bowler
  float runSpeed = 6.5f;      // metres a second between the wickets

  void Register(engine::Messages& m) override {}
  void Start() override;
  void Update() override;

 private:
  void ReadHands();
  float checkIn_ = 0;  // seconds to the next look at who is on strike
  std::string strikerName_;
  float run_ = 0;      // metres run on a two in this delivery
  float backed_ = 0;   // metres the non-striker has walked in
};
