// The autopilot in the menu: the pages from the title to the toss, set up as the plan says,
// with videos watched for coins when the planned stadium needs more than the balance.

#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/session/autopilot.h"
#include "match_state/game_data.h"
#include "menu/menu.h"
#include "presentation/pop_up_manager.h"
#include "presentation/rating_handler.h"

namespace frontend::session {
namespace {

// Seconds of the menu the autopilot spends watching videos for the planned stadium before it
// settles for one it can pay for, and the pause between two requests (a video takes 5 s, the
// next one is ready some 3 s after it closed).
constexpr double kCoinHuntSeconds = 150;
constexpr int kVideoGapFrames = 200;

bool Shown(const engine::Node* n) {
  return n && n->activeInHierarchy();
}

// A page (or element) that has finished sliding or growing into view.
bool Settled(const engine::Node* n) {
  return Shown(n) && std::fabs(n->localPosition.x) < 0.5f && std::fabs(n->localPosition.y) < 0.5f &&
         std::fabs(n->localScale.x - 1) < 0.01f;
}

engine::Button* Named(engine::Node* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
    if (b->node()->name == name) return b;
  return nullptr;
}

const char* DifficultyName(int d) {
  return d == 3 ? "HARD" : d == 2 ? "MEDIUM" : "EASY";
}

}  // namespace

bool Autopilot::ThinkMenu() {
  Menu* menu = Menu::instance.get();
  if (!menu) return false;
  if (menuLoad_ != engine_.scenes().loadedCount()) {
    menuLoad_ = engine_.scenes().loadedCount();
    coinHuntStart_ = engine_.unscaledTime();
    if (resultSeen_ && !plans_.empty()) {
      planIndex_ = (planIndex_ + 1) % plans_.size();
      plan_ = plans_[planIndex_];
    }
    resultSeen_ = false;
  }

  // Overlays first: the rating prompt and the pop-up panel lie over every page.
  if (RatingHandler* rating = RatingHandler::instance.get(); rating && Shown(rating->panel)) {
    if (engine::Button* close = Named(rating->panel, "CloseBtn"); Reachable(close))
      return TapButton(close);
  }
  const int coins = GameData::GetCoins();
  const int n = plan_.stadium;
  const bool locked = !GameData::IsStadiumUnlock(n);
  const int need = (locked ? menu->prices_Stadium[static_cast<size_t>(n)] : 0) +
                   menu->requiredMonenyToPlay[static_cast<size_t>(n)];
  const bool wantCoins = coins < need && engine_.unscaledTime() - coinHuntStart_ < kCoinHuntSeconds;
  if (PopUpManager* pop = PopUpManager::instance.get()) {
    if (Shown(pop->yesNoGroup) && pop->yesBtn && pop->noBtn) {
      // The stadium the plan chose and the coins pay for is bought when the menu asks.
      if (pop->titleTxt && pop->titleTxt->text == "BUY STADIUM" && Reachable(pop->yesBtn))
        return TapButton(pop->yesBtn, 30);
      // No to both messages (another video at once, or the coins page): the next video is asked
      // for from the coins page once it has loaded.
      if (Reachable(pop->noBtn)) return TapButton(pop->noBtn, 30);
    }
    if (Shown(pop->okGroup) && Reachable(pop->okBtn)) return TapButton(pop->okBtn, 20);
  }

  const std::string& page = menu->currentPage;
  if (page == "Title") {
    // A match the game kept when it was last closed is played on, as a player would.
    if (Settled(menu->menu_continue))
      return TapButton(menu->menu_continue->GetComponent<engine::Button>(), 20);
    if (Settled(menu->menu_playBtn))
      return TapButton(menu->menu_playBtn->GetComponentInChildren<engine::Button>(), 20);
  } else if (page == "Challenge") {
    if (Settled(menu->challengePage))
      return TapButton(Named(menu->challengePage, "PlayBtn"), 20);
  } else if (page == "Settings" || page == "Exit") {
    script_.Back();
    Wait(30);
  } else if (page == "Menu") {
    if (!Settled(menu->menu_middle)) return false;
    if (menu->currentOverSelected != plan_.overs)
      return TapButton(Named(menu->menu_middle, "Overs" + std::to_string(plan_.overs)), 4);
    if (menu->currentDifficulty != plan_.difficulty)
      return TapButton(
          Named(menu->menu_middle, std::string("Difficulty") + DifficultyName(plan_.difficulty)),
          4);
    return TapButton(Named(menu->menu_middle, "Match" + std::to_string(plan_.matchType)), 20);
  } else if (page == "TeamSelection") {
    if (!Settled(menu->teamSel_middle)) return false;
    const auto& list = menu->countryList;
    auto indexOf = [&](const std::string& team) {
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == team) return static_cast<int>(i);
      return -1;
    };
    const int wantYour = indexOf(plan_.team), wantOpp = indexOf(plan_.opponent);
    const int your = menu->currentIndexYourTeam, opp = menu->currentIndexOpponentTeam;
    engine::Node* yourSide = menu->teamSel_middle->Find("Your");
    engine::Node* oppSide = menu->teamSel_middle->Find("Opponent");
    if (wantYour >= 0 && your != wantYour) {
      // An arrow jumps over the other side's team; a target held by the other side is freed
      // first.
      if (opp == wantYour) {
        // Its Next skips the player's team; at the end of the list it bounces, so go back.
        int next = opp + 1;
        if (next == your) ++next;
        return TapButton(Named(oppSide, next < static_cast<int>(list.size()) ? "Next" : "Previous"), 4);
      }
      return TapButton(Named(yourSide, wantYour > your ? "Next" : "Previous"), 4);
    }
    if (wantOpp >= 0 && opp != wantOpp)
      return TapButton(Named(oppSide, wantOpp > opp ? "Next" : "Previous"), 4);
    return TapButton(Named(menu->teamSel_middle, "ConfirmBtn"), 20);
  } else if (page == "StadiumSelection") {
    if (!Settled(menu->stadiumSelectionPage)) return false;
    if (Shown(menu->freeDealCoins)) {
      return TapButton(Named(menu->freeDealCoins, wantCoins ? "YesBtn" : "NoBtn"),
                       wantCoins ? kVideoGapFrames : 30);
    }
    int stadium = n;
    if (coins < need) {
      if (wantCoins) return TapButton(Named(menu->topBar, "PlusBtn"), 20);
      // No video came: the best stadium the balance pays for.
      stadium = 1;
      for (int s = 3; s >= 2; --s) {
        const int cost =
            (GameData::IsStadiumUnlock(s) ? 0 : menu->prices_Stadium[static_cast<size_t>(s)]) +
            menu->requiredMonenyToPlay[static_cast<size_t>(s)];
        if (coins >= cost) {
          stadium = s;
          break;
        }
      }
    }
    return TapButton(Named(menu->stadiumSelectionPage, "Stadium" + std::to_string(stadium)), 20);
  } else if (page == "Store") {
    if (!Settled(menu->storePage)) return false;
    if (wantCoins) return TapButton(Named(menu->storePage, "WatchVideoBtn"), kVideoGapFrames);
    script_.Back();
    Wait(30);
  } else if (page == "PlayerStat") {
    if (Settled(menu->playerStatPage))
      return TapButton(Named(menu->playerStatPage, "ContinueBtn"), 20);
  } else if (page == "Toss") {
    if (!Settled(menu->tosePage)) return false;
    if (Shown(menu->makeACall))
      return TapButton(Named(menu->makeACall, plan_.call == "Tails" ? "TailsBtn" : "HeadsBtn"), 30);
    if (Shown(menu->batBowlChooses))
      return TapButton(Named(menu->batBowlChooses, plan_.choice == "Bowl" ? "BowlBtn" : "BatBtn"),
                       30);
  }
  return false;
}

}  // namespace frontend::session
