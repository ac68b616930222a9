#include "match/swipe_feedback.h"

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "match_state/game_timings.h"

void SwipeFeedback::Register(engine::Messages& m) {
  m.Add("HideWord", &SwipeFeedback::HideWord);
}

void SwipeFeedback::OnSceneStart(bool playerBats) {
  if (timingColumn) timingColumn->SetActive(playerBats);
  HideWord();
}

void SwipeFeedback::ShowWord(const std::string& text) {
  if (!word) return;
  word->text = text;
  word->node()->SetActive(true);
  CancelInvoke("HideWord");
  Invoke("HideWord", timings::kSwipeWordShown);
}

void SwipeFeedback::HideWord() {
  if (word) word->node()->SetActive(false);
}
