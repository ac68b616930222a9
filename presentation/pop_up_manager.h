#pragma once
// The pop-up panel: a title, three lines and one of three button groups. A page names a message
// kind and a group; the panel writes the kind's fixed texts, hangs the kind's action on Yes (or
// Retry) and grows into view. It is shown and hidden by scale alone, never deactivated.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class Text;
class Button;
}  // namespace engine

enum class TypeOfButton { ok, yesNo, retry };

enum class TypeOfMessage {
  levelisUnlock_Succ,
  playerIsUnlock_Succ,
  insufficentCoins,
  GetCoins_Succ,
  GetGems_Succ,
  pleaseWait,
  insufficentGems,
  facebookloginSucc,
  googleloginsucc,
  youtubsubsSucc,
};

class PopUpManager : public engine::Behaviour {
 public:
  static inline engine::Ref<PopUpManager> instance;

  engine::Node* okGroup = nullptr;
  engine::Node* yesNoGroup = nullptr;
  engine::Text* titleTxt = nullptr;
  engine::Text* destTTxt = nullptr;
  engine::Text* destMTxt = nullptr;
  engine::Text* destBTxt = nullptr;
  engine::Button* okBtn = nullptr;
  engine::Button* yesBtn = nullptr;
  engine::Button* noBtn = nullptr;
  engine::Button* retryBtn = nullptr;
  // Asks the ads layer for the menu's rewarded video; the scene builder hangs it here, so the
  // panel needs nothing above it. Empty: the button does nothing.
  std::function<void()> showRewardVideo;

  void Register(engine::Messages& m) override;
  void Awake() override;

  void SetMessage(TypeOfButton tB, TypeOfMessage tm);
  // A question of the game's own, with texts made at run time (a price, a name): Yes runs
  // `onYes` and closes the panel, No closes it.
  void Ask(const std::string& title, const std::string& top, const std::string& middle,
           const std::string& bottom, std::function<void()> onYes);
  void OnClosePopUP();
  void ShowRewardVideo();
  void OnWatchToGetCoins();
  void OnWatchToGetGmes();
  void OnStore();
  void OnShare();
};
