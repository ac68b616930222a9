#include "frontend/render/resolution_scale.h"

#include <algorithm>

namespace frontend::render {

void ResolutionScale::AddFrame(double seconds) {
  if (seconds <= 0 || seconds > kIgnoredSeconds) return;
  window_.push_back(seconds);
  held_ += seconds;
  if (static_cast<int>(window_.size()) < kWindowFrames) return;
  std::nth_element(window_.begin(), window_.begin() + kWindowFrames / 2, window_.end());
  const double median = window_[kWindowFrames / 2];
  window_.clear();
  const int lowest = static_cast<int>(kLevels.size()) - 1;
  if (median > budget_ * kSlowFactor) {
    // A raise that did not hold: wait longer before the next one.
    if (trying_) wait_ = std::min(wait_ * 2, kLongestWaitSeconds);
    if (level_ < lowest) Step(+1);
    trying_ = false;
    return;
  }
  if (trying_) {
    trying_ = false;  // the raise held
    wait_ = kFirstTrySeconds;
  }
  // Clear room raises sooner than a frame that only keeps up, but every raise is a try.
  const double wait = median < budget_ * kRoomFactor ? wait_ / 4 : wait_;
  if (level_ > 0 && held_ >= wait) {
    Step(-1);
    trying_ = true;
  }
}

void ResolutionScale::Step(int by) {
  level_ += by;
  ++changes_;
  held_ = 0;
}

}  // namespace frontend::render
