#pragma once
// The delivery's safety net, the game's own beside the rules. The rules leave a ball alone in a
// few ways: one that comes to rest where no fielder noticed it, one the keeper gave up on, a
// return that fell short of the bowler, a shot that came down in a gap and runs on with nobody
// after it. After timings::kLooseBallFetch seconds of such a ball, a still one beyond the
// automatic return distance is returned as the scoring does it, one lying at the bowler's feet is
// gathered by him, and any other (the running shot too) is fetched by the nearest fielder. Should
// a delivery still not end, timings::kDeliveryTimeLimit seconds after the release the bowler
// takes the ball as from a return, which books the delivery and starts the next one.

class GameManager;
class FielderController;

namespace engine {
class Node;
}

class DeliveryGuard {
 public:
  // Every frame; it acts only from the release to the end of the delivery. `wicketCounted`: the
  // delivery's wicket has been counted (a catch is decided before its throw counts it).
  void Watch(GameManager& gm, bool wicketCounted);
  // The ball has left the bowler's hand: no ball is loose yet.
  void OnRelease() { looseSince_ = -1; }
  // A delivery starts: nothing is loose and nothing has timed out.
  void OnDeliveryStart() {
    looseSince_ = -1;
    timedOut_ = false;
  }

 private:
  // Hands a ball loose for long enough to whoever should have it.
  static void Fetch(GameManager& gm, engine::Node* ballNode, bool still);
  static FielderController* NearestFielder(const GameManager& gm, const engine::Node* ballNode);

  double looseSince_ = -1;  // game seconds since which the ball has been loose, -1 if it is not
  bool timedOut_ = false;
};
