#pragma once
// The controls of a match playing again (WATCH, HIGHLIGHTS, a shared link), sized for a thumb:
// REPLAY and what plays, the speeds 1x 2x 4x with the one in use marked, SKIP to the next wicket
// or boundary, and BACK. A panel in the scoreboard's colours standing on the scoreboard's top
// edge at the bottom left, where the match's cameras show grass and the umpire, never the
// bowler, the batsman or the ball's path. It hangs from a canvas of its own, kept across the
// replay's scene loads and marked `overlay`: the match plays its recorded input, and only the
// device's pointer, fed by the replay, reaches the bar, so a tap on it cannot change the match.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace content {

class ReplayBar {
 public:
  struct Actions {
    std::function<void(int speed)> speed;
    std::function<void()> skip;
    std::function<void()> back;
  };
  static constexpr int kSpeeds[] = {1, 2, 4};

  // Builds the bar over whatever scene is up; it stays until the bar goes.
  ReplayBar(engine::Engine& e, Actions actions);
  ~ReplayBar();
  ReplayBar(const ReplayBar&) = delete;
  ReplayBar& operator=(const ReplayBar&) = delete;

  // What plays ("MATCH", "HIGHLIGHT 2 OF 5") and the speed in use.
  void Show(const std::string& what, int speed);

  engine::Node* canvas() const { return canvas_.get(); }
  engine::Node* panel() const { return panel_.get(); }
  engine::Button* speedButton(int speed) const;
  engine::Button* skipButton() const;
  engine::Button* backButton() const;
  std::string what() const;
  int markedSpeed() const { return marked_; }

 private:
  engine::Ref<engine::Node> canvas_, panel_;
  engine::Ref<engine::Text> what_;
  engine::Ref<engine::Button> speeds_[3], skip_, back_;
  int marked_ = 0;
};

}  // namespace content
