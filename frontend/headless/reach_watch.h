#pragma once
// Whether each delivery got to the batsman (`--reach FILE`, read by tools/dead_balls): one that
// was released and ended without being hit and without coming as far as the front of his hit
// zones never reached him; it either stopped on the way or somebody took it first. Read from
// the match controller after every frame, like the other watches.

#include <string>

#include "engine/core/engine.h"

namespace frontend::headless {

struct ReachFigures {
  int released = 0;      // deliveries that left the bowler's hand and ended
  int reached = 0;       // of them, hit or come as far as the front of his zones
  int stopped = 0;       // never reached him: the ball came to rest short of him
  int takenOnTheWay = 0; // never reached him: held (picked up, caught) before it got there

  int neverReached() const { return released - reached; }
  std::string Json() const;
};

class ReachWatch {
 public:
  explicit ReachWatch(engine::Engine& engine) : engine_(engine) {}
  void AfterFrame(ReachFigures& figures);

 private:
  engine::Engine& engine_;
  int load_ = -1, ended_ = 0;
  double released_ = -1;
  bool reached_ = false, stopped_ = false, launched_ = false;
};

}  // namespace frontend::headless
