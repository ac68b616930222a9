#pragma once
// The drawing scale that holds the frame rate: the 3D world is drawn at 1, 0.75 or 0.6 of the
// drawable's size (the UI always at full size), chosen from the frames' measured times.
//
// Frames are judged a window at a time by their median, so a single hitch moves nothing. A
// window well over the budget steps the scale down. Held at a lower scale, the next one up is
// tried after a wait (a quarter of it when the frames leave clear room; a display that paces
// every frame to its refresh shows no more than keeping up), and when a try proves too slow the
// wait before the next doubles, so a ground on the edge settles instead of pumping.

#include <array>
#include <cstddef>
#include <vector>

namespace frontend::render {

class ResolutionScale {
 public:
  static constexpr std::array<float, 3> kScales = {1.0f, 0.75f, 0.6f};
  static constexpr int kWindowFrames = 30;       // half a second at 60 frames a second
  static constexpr double kSlowFactor = 1.25;    // median over budget × this: too slow
  static constexpr double kRoomFactor = 0.55;    // under budget × this: room for more pixels
  static constexpr double kFirstTrySeconds = 4;  // held this long, try the next scale up
  static constexpr double kLongestWaitSeconds = 256;
  static constexpr double kIgnoredSeconds = 0.5;  // a pause, a load or a hidden page: no measure

  explicit ResolutionScale(double budgetSeconds = 1.0 / 60) : budget_(budgetSeconds) {}

  // The time of one frame, start to start.
  void AddFrame(double seconds);
  float scale() const { return kScales[static_cast<std::size_t>(level_)]; }
  int level() const { return level_; }
  int changes() const { return changes_; }

 private:
  void Step(int by);

  double budget_;
  int level_ = 0;
  int changes_ = 0;
  std::vector<double> window_;
  double held_ = 0;  // seconds at this scale
  double wait_ = kFirstTrySeconds;
  bool trying_ = false;  // the scale was raised on trust; its first window decides
};

}  // namespace frontend::render
