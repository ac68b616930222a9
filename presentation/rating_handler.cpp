/*
 * Runs the star prompt: ShowRating opens the panel with the hint alone, and a tap on a star lights
 * the row and goes straight on to OnRate, which counts the rating back from the lit stars.
 */
#include "presentation/rating_handler.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "match_state/game_data.h"

namespace {

void SetActive(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

}  // namespace

void RatingHandler::Register(engine::Messages& m) {
  m.Add("ShowRating", &RatingHandler::ShowRating);
  m.Add("OnStarClick", &RatingHandler::OnStarClick);
  m.Add("OnRate", &RatingHandler::OnRate);
  m.Add("OnCancleRate", &RatingHandler::OnCancleRate);
}

void RatingHandler::Awake() {
  instance = this;
}

void RatingHandler::ShowRating() {
  SetActive(panel, true);
  SetActive(hintTxt, true);
  SetActive(rateBtn, false);
  SetActive(cancleBtn, false);
}

void RatingHandler::OnStarClick(int id) {
  SetActive(hintTxt, false);
  for (engine::Image* star : stars)
    if (star) star->enabled = false;
  // The id counts from 1: 3 lights stars 0 to 2, and an id beyond the row lights them all.
  for (int i = 0; i < id && i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->enabled = true;
  OnRate();
}

void RatingHandler::OnRate() {
  int lit = 0;
  for (engine::Image* star : stars)
    if (star && star->enabled) ++lit;
  if (lit >= kHighRating)
    SetActive(cancleBtn, true);
  else
    SetActive(panel, false);
  // Recorded for low and high ratings alike.
  GameData::SetRatingTo("true");
  GameData::canRate = false;
}

void RatingHandler::OnCancleRate() {
  SetActive(panel, false);
}
