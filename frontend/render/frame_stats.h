#pragma once
// Figures of a run in the window: frame times, draw calls, time to the first frame and peak
// memory. Printed at exit when CRICKET_FRAME_STATS is set in the environment.

#include <string>
#include <vector>

namespace frontend::render {

class FrameStats {
 public:
  // Seconds from the process's start (by the kernel's clock) to now; < 0 when unknown.
  static double SecondsSinceProcessStart();
  static double PeakMemoryMegabytes();  // in the browser: the module's memory, which only grows

  // The whole frame's work, and the parts of it spent stepping the game and drawing (before swap);
  // the scale the world was drawn at.
  void AddFrame(double workSeconds, double stepSeconds, double drawSeconds, int drawCalls,
                float drawScale = 1);
  void FirstFrameDrawn() { FirstFrameDrawn(SecondsSinceProcessStart()); }
  // The browser knows the time since the navigation began better than the process does.
  void FirstFrameDrawn(double secondsSinceStart) { first_frame_ = secondsSinceStart; }
  int frames() const { return static_cast<int>(work_.size()); }
  // One line per figure.
  std::string Summary() const;

 private:
  std::vector<double> work_, step_, draw_;
  std::vector<int> draws_;
  std::vector<float> scales_;
  double first_frame_ = -1;
};

}  // namespace frontend::render
