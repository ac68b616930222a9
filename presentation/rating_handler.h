#pragma once
// The rating prompt offered in the menu after a completed match: one tap on a star records
// the rating for good; a high rating keeps the panel open with a further button.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class RatingHandler : public engine::Behaviour {
 public:
  static inline engine::Ref<RatingHandler> instance;
  static constexpr int kHighRating = 4;  // stars from which the panel stays open

  engine::Node* panel = nullptr;
  std::vector<engine::Image*> stars;  // first star first; lit while enabled
  engine::Node* rateBtn = nullptr;
  engine::Node* cancleBtn = nullptr;
  engine::Node* hintTxt = nullptr;

  void Register(engine::Messages& m) override;
  void Awake() override;

  void ShowRating();
  void OnStarClick(int id);
  void OnRate();
  void OnCancleRate();
};
