// The coin balance on the menu, the rewarded videos that pay 1000 coins, the free-coins offer
// on the stadium page, the store links and the share callbacks.

#include <string>

#include "ads/ads_bridge.h"
#include "engine/core/node.h"
#include "engine/platform/game_page.h"
#include "engine/ui/text.h"
#include "match_state/game_data.h"
#include "menu/menu.h"
#include "presentation/pop_up_manager.h"
#include "presentation/toast.h"

namespace {

// The reward of a video asked for from the menu comes back here.
constexpr int kMenuRewardKind = 1;

}  // namespace

void Menu::UpdateCurrency() {
  if (coinsTxt) coinsTxt->text = std::to_string(GameData::GetCoins());
}

void Menu::CheckForRewardBtn() {
  if (!rewardVideoBtn) return;
  rewardVideoBtn->SetActive(false);
  if (GameData::GetCoins() < kRewardButtonBelow) rewardVideoBtn->SetActive(true);
}

void Menu::OnWatchToGetCoins() {
  rewardType = "Coins";
  ShowRewardVideo();
}

void Menu::ShowRewardVideo() {
  rewardType = "Coins";
  AdsBridge::ShowRewardVideo(kMenuRewardKind);
}

void Menu::OnCallBackVideo() {
  if (rewardType != "Coins") return;
  GameData::SetCoins(GameData::GetCoins() + kVideoReward);
  UpdateCurrency();
  if (PopUpManager* popUp = PopUpManager::instance.get())
    popUp->SetMessage(TypeOfButton::yesNo, TypeOfMessage::GetCoins_Succ);
}

void Menu::DecideFreeCoinsDeal() {
  const int c = stadiumOpenCount;
  if (c >= 2 && GameData::GetCoins() <= kFreeDealAtMost) {
    if (freeDealCoins) freeDealCoins->SetActive(true);
    stadiumOpenCount = -1;
  } else {
    stadiumOpenCount = c + 1;
  }
}

void Menu::YesGetFreeCoinsDeal() {
  if (freeDealCoins) freeDealCoins->SetActive(false);
  rewardType = "Coins";
  ShowRewardVideo();
}

void Menu::NoAtFreeCoinsDeal() {
  if (freeDealCoins) freeDealCoins->SetActive(false);
}

void Menu::OnClaimDailyReward() {
  UpdateCurrency();
}

void Menu::OnRate() {
  if (!engine::OpenGamePage(rateUrl)) Toast::Say("The game's page is missing from this install");
}

void Menu::OnMoreGames() {
  if (!engine::OpenGamePage(moreGamesUrl))
    Toast::Say("The game's page is missing from this install");
}

// The share sheet where the system has one; otherwise the address goes on the clipboard, and the
// line says so, or the tap would seem to do nothing.
void Menu::OnWhatsAppShare() {
  CanClick();
  switch (engine::ShareGame(shareTitle)) {
    case engine::ShareResult::Shared:
      break;
    case engine::ShareResult::Copied:
      Toast::Say("The game's address is copied: paste it to a friend");
      break;
    case engine::ShareResult::Failed:
      Toast::Say("Sharing is not available here");
      break;
  }
}

void Menu::OnCallBackWhatsAppShare() {
  UpdateCurrency();
}

void Menu::OnCallBackWhatsAppGroupShare() {
  UpdateCurrency();
  if (whatsAppShareBtn) whatsAppShareBtn->SetActive(false);
}
