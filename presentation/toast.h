#pragma once
// The pop-up service's short line: why a tap was refused ("1200 more coins needed"), shown at
// the foot of the screen for a few seconds over whatever page is open, then gone. One per scene;
// a new line replaces the one showing and starts its time again.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class Toast : public engine::Behaviour {
 public:
  static inline engine::Ref<Toast> instance;
  static constexpr float kSeconds = 2.5f;

  engine::Text* lineTxt = nullptr;

  void Register(engine::Messages& m) override;
  void Awake() override;
  void OnDestroy() override;

  // Shows `line` on this scene's toast; false when the scene has none.
  static bool Say(const std::string& line);
  void Hide();
};
