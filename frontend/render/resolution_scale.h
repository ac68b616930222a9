#pragma once
// The drawing scale that holds the frame rate: the 3D world is drawn multisampled at full size,
// then (too slow) at full size with plain edges, then at 0.75 and 0.6 of the drawable's size
// (the UI always at full size), chosen from the frames' measured times. Samples go first: where
// they are costly (a software rasteriser) they cost more than a quarter of the pixels, and a
// smaller picture stretched over the screen is softened anyway.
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
  struct Level {
    float scale;        // of the drawable's width and height
    bool multisampled;  // edges smoothed by samples
  };
  static constexpr std::array<Level, 4> kLevels = {{{1.0f, true}, {1.0f, false}, {0.75f, false}, {0.6f, false}}};
  static constexpr int kWindowFrames = 30;       // half a second at 60 frames a second
  static constexpr double kSlowFactor = 1.25;    // median over budget × this: too slow
  static constexpr double kRoomFactor = 0.55;    // under budget × this: room for more pixels
  static constexpr double kFirstTrySeconds = 4;  // held this long, try the next scale up
  static constexpr double kLongestWaitSeconds = 256;
  static constexpr double kIgnoredSeconds = 0.5;  // a pause, a load or a hidden page: no measure

  explicit ResolutionScale(double budgetSeconds = 1.0 / 60) : budget_(budgetSeconds) {}

  // The time of one frame, start to start.
  void AddFrame(double seconds);
  float scale() const { return kLevels[static_cast<std::size_t>(level_)].scale; }
  bool multisampled() const { return kLevels[static_cast<std::size_t>(level_)].multisampled; }
  int level() const { return level_; }
  int changes() const { return changes_; }

 private:
  void Step(int by);

  double budget_;
  int level_ = 0;
  int changes_ = 0;
  std::vector<double> window_;
  double held_ = 0;  // seconds at this level
  double wait_ = kFirstTrySeconds;
  bool trying_ = false;  // the scale was raised on trust; its first window decides
};

}  // namespace frontend::render
