/*
 * Fills the pop-up panel, ties an action to its button and animates it in and out. SetMessage
 * takes its texts and action from a table keyed by message kind, while Ask takes both from the
 * caller. Each clears the old listeners of the button it is about to use, adds its own and grows
 * the panel to full scale. The coin and store actions call a MenuLink hook if there is one and
 * then end in OnClosePopUP, which shrinks the panel again.
 */
#include "presentation/pop_up_manager.h"

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "match_state/game_timings.h"
#include "presentation/menu_link.h"
#include "presentation/music_controller.h"

namespace {

void SetText(engine::Text* t, const char* s) {
  if (t) t->text = s;
}

}  // namespace

void PopUpManager::Register(engine::Messages& m) {
  m.Add("OnClosePopUP", &PopUpManager::OnClosePopUP);
  m.Add("ShowRewardVideo", &PopUpManager::ShowRewardVideo);
  m.Add("OnWatchToGetCoins", &PopUpManager::OnWatchToGetCoins);
  m.Add("OnWatchToGetGmes", &PopUpManager::OnWatchToGetGmes);
  m.Add("OnStore", &PopUpManager::OnStore);
  m.Add("OnShare", &PopUpManager::OnShare);
}

void PopUpManager::Awake() {
  instance = this;
}

void PopUpManager::SetMessage(TypeOfButton tB, TypeOfMessage tm) {
  // All three groups go off first, so only the one chosen below is left showing, whatever the last
  // message used.
  if (okGroup) okGroup->SetActive(false);
  if (yesNoGroup) yesNoGroup->SetActive(false);
  if (retryBtn) retryBtn->node()->SetActive(false);
  switch (tB) {
    case TypeOfButton::retry:
      if (retryBtn) retryBtn->node()->SetActive(true);
      break;
    case TypeOfButton::yesNo:
      if (yesNoGroup) yesNoGroup->SetActive(true);
      break;
    case TypeOfButton::ok:
      if (okGroup) okGroup->SetActive(true);
      break;
  }
  // Listeners pile up on a button, so without this a tap would also run the action of the message
  // shown before.
  if (yesBtn) yesBtn->onClick.RemoveAllListeners();
  if (retryBtn) retryBtn->onClick.RemoveAllListeners();

  struct Entry {
    const char* title;
    const char* top;
    const char* middle;
    const char* bottom;
    void (PopUpManager::*action)();
  };
  const char* kAwesome = "AWESOME";
  const char* kCongrats = "CONGRATULATIONS!";
  const char* kFirstLogin = "You just reward 250 coins for first time login";
  // Starts with null pointers, and known guards their use: a kind the switch does not list leaves
  // the old texts in place, because a null pointer must not be assigned to a string.
  Entry e{};
  bool known = true;
  switch (tm) {
    case TypeOfMessage::levelisUnlock_Succ:
      e = {kAwesome, kCongrats, "You just unlock a new Level",
           "Would you like to share about this with friends", nullptr};
      break;
    case TypeOfMessage::playerIsUnlock_Succ:
      e = {kAwesome, kCongrats, "You just unlock a new Vehicle",
           "Would you like to share about this with friends", nullptr};
      break;
    case TypeOfMessage::insufficentCoins:
      e = {"OOPS!", "INSUFFICIENT COINS!", "You have insufficient Coins",
           "Would you like to get some Coins for free ?", &PopUpManager::OnStore};
      break;
    case TypeOfMessage::GetCoins_Succ:
      e = {kAwesome, kCongrats, "You just reward some Coins",
           "Would you like to get some more free Coins ?", &PopUpManager::OnWatchToGetCoins};
      break;
    case TypeOfMessage::GetGems_Succ:
      e = {kAwesome, kCongrats, "You just reward some Gems",
           "Would you like to get some more free GEMS ?", &PopUpManager::OnWatchToGetGmes};
      break;
    case TypeOfMessage::pleaseWait:
      e = {"LOADING", "PLEASE WAIT!", "If Video don\u2019t load please click retry\n", "",
           &PopUpManager::ShowRewardVideo};
      break;
    case TypeOfMessage::insufficentGems:
      e = {"OOPS!", "INSUFFICIENT GEMS!", "You have insufficient Gems",
           "Would you like to get some Gems for free ?", &PopUpManager::OnStore};
      break;
    case TypeOfMessage::facebookloginSucc:
      e = {kAwesome, kCongrats, kFirstLogin, "", &PopUpManager::OnClosePopUP};
      break;
    case TypeOfMessage::googleloginsucc:
      e = {kAwesome, kCongrats, kFirstLogin, "", &PopUpManager::OnClosePopUP};
      break;
    case TypeOfMessage::youtubsubsSucc:
      e = {kAwesome, kCongrats, "You just rewarded some 1,000 coins for subscribing our channel",
           "", &PopUpManager::OnClosePopUP};
      break;
    default:
      known = false;
      break;
  }
  if (known) {
    SetText(titleTxt, e.title);
    SetText(destTTxt, e.top);
    SetText(destMTxt, e.middle);
    SetText(destBTxt, e.bottom);
    // The wait message acts through Retry and the other kinds through Yes, whichever group tB
    // showed. A caller must therefore pair the two: pleaseWait with TypeOfButton::retry puts
    // ShowRewardVideo on a visible button, but with yesNo the action would sit on the hidden
    // Retry.
    engine::Button* target = tm == TypeOfMessage::pleaseWait ? retryBtn : yesBtn;
    if (e.action && target) {
      auto action = e.action;
      // The tap comes after this call has returned, so the member pointer is copied out of the
      // local entry, and the panel is held through a Ref that is tested before use.
      target->onClick.AddListener([self = engine::Ref<PopUpManager>(this), action] {
        if (PopUpManager* p = self.get()) (p->*action)();
      });
    }
  }
  engine::Tween::Scale(node(), engine::Vec3::One(), timings::kPopUpScale)
      .SetEase(engine::Ease::EaseOutSine);
}

// Puts the caller's texts and callback on the yes/no group. An empty onYes is allowed: Yes then
// just closes the panel.
void PopUpManager::Ask(const std::string& title, const std::string& top,
                       const std::string& middle, const std::string& bottom,
                       std::function<void()> onYes) {
  if (okGroup) okGroup->SetActive(false);
  if (yesNoGroup) yesNoGroup->SetActive(true);
  if (retryBtn) retryBtn->node()->SetActive(false);
  if (yesBtn) {
    yesBtn->onClick.RemoveAllListeners();
    yesBtn->onClick.AddListener(
        [self = engine::Ref<PopUpManager>(this), yes = std::move(onYes)] {
          // Closing comes first, so that if the callback opens another message, its growing tween
          // starts after this shrinking one and is not followed by a close.
          if (PopUpManager* p = self.get()) p->OnClosePopUP();
          if (yes) yes();
        });
  }
  if (titleTxt) titleTxt->text = title;
  if (destTTxt) destTTxt->text = top;
  if (destMTxt) destMTxt->text = middle;
  if (destBTxt) destBTxt->text = bottom;
  engine::Tween::Scale(node(), engine::Vec3::One(), timings::kPopUpScale)
      .SetEase(engine::Ease::EaseOutSine);
}

void PopUpManager::OnClosePopUP() {
  // With time stopped the panel is put to zero scale at once, so hiding it does not depend on the
  // tween moving on.
  if (engine::Time::timeScale() == 0) node()->localScale = engine::Vec3::Zero();
  engine::Tween::Scale(node(), engine::Vec3::Zero(), timings::kPopUpScale)
      .SetEase(engine::Ease::EaseOutSine);
  if (engine::Prefs::GetString(GameData::kSound) == "On")
    if (MusicController* music = MusicController::instance.get()) music->ButtonClip();
}

// Leaves the panel open, unlike the coin and store actions, so Retry can be tapped again.
void PopUpManager::ShowRewardVideo() {
  if (showRewardVideo) showRewardVideo();
}

void PopUpManager::OnWatchToGetCoins() {
  // Outside the menu, or with no hook set, the request is dropped but the panel still closes.
  if (MenuLink::MenuRunning() && MenuLink::onWatchToGetCoins) MenuLink::onWatchToGetCoins();
  OnClosePopUP();
}

void PopUpManager::OnWatchToGetGmes() {
  OnWatchToGetCoins();
}

void PopUpManager::OnStore() {
  engine::Log("PopUp Store");
  if (MenuLink::MenuRunning() && MenuLink::onPlus) MenuLink::onPlus();
  OnClosePopUP();
}

void PopUpManager::OnShare() {}
