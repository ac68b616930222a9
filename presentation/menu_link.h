#pragma once
// What the team sheet, the pop-up panel and the video rewards need of the menu scene. The menu
// fills these in once (they stay set for the run); each hook checks for itself that the menu
// controller is live. An empty hook means no menu: the call does nothing.

#include <functional>
#include <string>

#include "match_state/player_detail.h"

struct MenuLink {
  // True while the menu controller is live.
  static inline std::function<bool()> isRunning;
  // The statistics page's slot tap.
  static inline std::function<void(int id)> onClickTeamDetail;
  // The model gallery: one figure of the team for the role / hide them all.
  static inline std::function<void(playerType type, const std::string& countryName)> showPlayer;
  static inline std::function<void()> disableAllPrefabs;
  // A kind-1 video was watched; false when no live menu took it.
  static inline std::function<bool()> onCallBackVideo;
  // The menu's 1000-coin video and its coins page.
  static inline std::function<void()> onWatchToGetCoins;
  static inline std::function<void()> onPlus;

  static bool MenuRunning() { return isRunning && isRunning(); }
  static void Reset() {
    isRunning = {};
    onClickTeamDetail = {};
    showPlayer = {};
    disableAllPrefabs = {};
    onCallBackVideo = {};
    onWatchToGetCoins = {};
    onPlus = {};
  }
};
