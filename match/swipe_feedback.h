#pragma once
// The batting feedback of the match screen, the game's own beside the rules: the timing needle's
// column with its hit window, shown only while the player bats, and the word after a swipe that
// does not connect. A behaviour beside GameManager on its node; the scene builder sets its labels
// and hands it to the controller.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class SwipeFeedback : public engine::Behaviour {
 public:
  engine::Node* timingColumn = nullptr;
  engine::Text* word = nullptr;  // "early", "late" or "missed"

  void Register(engine::Messages& m) override;

  // The match scene starts: the column shows while the player bats, and no word is up.
  void OnSceneStart(bool playerBats);
  // Shows the word for timings::kSwipeWordShown seconds; a new word restarts the time.
  void ShowWord(const std::string& text);
  void HideWord();
};
