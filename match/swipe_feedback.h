#pragma once
// The batting feedback of the match screen, the game's own beside the rules: the timing needle's
// column with this ball's hit window, shown only while the player bats, and the word after a
// swipe that does not connect. A behaviour beside GameManager on its node; the scene builder sets
// its labels, the pitch and the shots' contact times, and hands it to the controller.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "match/ball_path.h"

namespace engine {
class Node;
class Text;
class RectTransform;
}  // namespace engine

class GameManager;

class SwipeFeedback : public engine::Behaviour {
 public:
  engine::Node* timingColumn = nullptr;
  engine::RectTransform* band = nullptr;  // the hit window on the column, in needle units
  engine::Text* word = nullptr;           // "early", "late" or "wrong line"
  // The pitch the ball bounces on (the bar's pace and gravity are read with the ball).
  ball_path::Pitch pitch;
  // Seconds from a released swipe to the contact frame of the quickest and the slowest shot.
  float contactSoonest = 0.4f, contactLatest = 0.46f;

  void Register(engine::Messages& m) override;
  void Update() override;

  // The match scene starts: the column shows while the player bats, and no word is up.
  void OnSceneStart(bool playerBats);
  // The swipe window has opened on a ball in flight: reads where it goes and draws the needle's
  // band where a swipe of any shot meets it, if it is on the batsman's line.
  void ReadBall(const GameManager& gm);
  // The needle's band of the ball read last (low, high).
  engine::Vec2 window() const { return window_; }
  // Whether the ball read last passes through the batsman's hit zone somewhere along its depth.
  bool onLine() const { return onLine_; }

  // Shows the word for timings::kSwipeWordShown seconds; a new word restarts the time.
  void ShowWord(const std::string& text);
  void HideWord();

 private:
  double readRelease_ = -1;  // the release of the ball read last
  engine::Vec2 window_;
  bool onLine_ = true;
};
